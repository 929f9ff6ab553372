// Sheet registry, rendering and writing.
#include "sheet.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace picgen {

using namespace artkit;

// Builds the list once, on the first call, through a function-local static. The order of the Add
// calls fixes the order in which WriteAll visits the sheets.
const std::vector<Sheet>& AllSheets() {
    static const std::vector<Sheet> sheets = [] {
        std::vector<Sheet> s;
        AddShellSheets(s);
        AddFrontEndSheets(s);
        AddMapSheets(s);
        AddMenuSheets(s);
        AddStorySheets(s);
        AddDiagSheets(s);
        AddKassenSheets(s);
        AddKoujouSheets(s);
        AddEventSheetsI25a(s);
        AddEventsI25bSheets(s);
        AddEventsI25cSheets(s);
        AddEventSheetsI26c(s);
        return s;
    }();
    return sheets;
}

// Each byte goes to tolower as unsigned char, because passing a negative char value to tolower is
// undefined.
static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The match ignores case and slash direction, so "KFZ\\Efect.bmp" finds "kfz/efect.bmp". If two
// sheets collide, the first one in AllSheets order wins.
const Sheet* FindSheet(std::string_view path) {
    const std::string want = Lower(FilePath(std::string(path)));
    for (const Sheet& s : AllSheets())
        if (Lower(FilePath(s.path)) == want) return &s;
    return nullptr;
}

std::string FilePath(const std::string& game_path) {
    std::string p = game_path;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

// Either output pointer may be null; only the requested results are moved out. Every element's
// rect turns white in the mask, whatever its kind.
void RenderSheet(const Sheet& sheet, Image* image, Image* mask) {
    Image img(sheet.width, sheet.height, sheet.ground);
    Image m(sheet.width, sheet.height, kKeyBlack);
    for (const Element& e : sheet.elements) {
        PaintElement(img, e, sheet);
        FillRect(m, e.rect, Rgb{255, 255, 255});
    }
    if (image) *image = std::move(img);
    if (mask) *mask = std::move(m);
}

static std::string ElementList(const Sheet& sheet) {
    std::ostringstream o;
    o << "# " << sheet.path << " " << sheet.width << "x" << sheet.height
      << ": interface elements, name x0 y0 x1 y1 (x1, y1 exclusive)\n";
    for (const Element& e : sheet.elements)
        o << e.name << ' ' << e.rect.x0 << ' ' << e.rect.y0 << ' ' << e.rect.x1 << ' '
          << e.rect.y1 << '\n';
    return o.str();
}

bool WriteAll(const std::string& game_dir, const std::string& ui_dir, bool copy_shared,
              const std::string& only, std::string* error) {
    // With no filter, found starts true, so an empty sheet list still succeeds.
    bool found = only.empty();
    for (const Sheet& sheet : AllSheets()) {
        if (!only.empty() && Lower(FilePath(sheet.path)) != Lower(FilePath(only))) continue;
        found = true;
        Image img, mask;
        RenderSheet(sheet, &img, &mask);
        const std::string rel = FilePath(sheet.path);
        if (sheet.shared_with_map) {
            // Drops the last four characters, taken to be ".bmp": "kfz/efect.bmp" gives ui_dir +
            // "/kfz/efect".
            const std::string base = ui_dir + "/" + rel.substr(0, rel.size() - 4);
            const std::string list = ElementList(sheet);
            // Writes stop at the first failure and return false, so files written earlier stay on
            // disk.
            if (!WriteBmp(img, base + ".bmp", error) || !WriteBmp(mask, base + ".mask.bmp", error) ||
                !WriteFileAtomic(base + ".elements.txt",
                                 std::vector<uint8_t>(list.begin(), list.end()), error))
                return false;
            if (!copy_shared) continue;
        }
        if (!WriteBmp(img, game_dir + "/" + rel, error)) return false;
    }
    // Here error is set only when a filter matched no sheet.
    if (!found && error) *error = "no picture named " + only;
    return found;
}

}  // namespace picgen
