# The whole battle run by mouse keeps the computer clans out of the turns before its battle: their
# turn in each command phase is wrapped at link time (the wrappers are in
# screen_whole_run_test.cpp) and goes on to the real one whenever no test holds the clans back.
foreach(sym _Z12Seiji_Ai_Runh _Z13Gaikou_Ai_Runh _Z12Gunbi_Ai_Runh _Z15Senryaku_Ai_Runh)
  target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=${sym})
endforeach()
