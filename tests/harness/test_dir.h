// A folder of the running test's own in the temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace harness {

// "orv3_<tag>_<suite>_<test>_<pid>" in the temporary folder (not made here). The process number
// keeps apart the same test run at the same time by another test program: the whole program
// beside its tests one by one, or another checkout's run on the same machine.
inline std::filesystem::path Test_Dir(const std::string& tag)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "orv3_" + tag;
    if (info != nullptr) {
        name += '_';
        name += info->test_suite_name();
        name += '_';
        name += info->name();
    }
    for (char& c : name) {
        if (c == '/') c = '_';  // the names of parameterised tests
    }
    name += '_';
    name += std::to_string((long)getpid());
    return std::filesystem::temp_directory_path() / name;
}

}  // namespace harness
