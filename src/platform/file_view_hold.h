// Holds on views of files (Plat_File_View) for the backends: a part of the platform that keeps
// bytes it was given from a view (a sound's samples played where they lie in the file's view)
// holds the view, which then stays mapped past its owner's Plat_File_Unview until the last hold
// on it is released.
#pragma once

#include <cstddef>

// A hold on the live view that contains all of [p, p + size): a key for FileView_Release, or
// null when no live view contains the whole range (the caller then copies the bytes).
const void* FileView_Hold(const void* p, size_t size);
// Releases a hold; the view is unmapped when its owner has unviewed it and no hold is left.
void FileView_Release(const void* hold);
