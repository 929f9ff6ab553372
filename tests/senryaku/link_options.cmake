# The uprising tests answer for the siege: its score, the defenders' choice and the automatic
# siege are wrapped at link time (the wrappers are in uprising_test.cpp).
target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=_Z19Ikki_Koujou_Resolvehss
                    -Wl,--wrap=_Z23Kassen_Kind_DecideGroupsss -Wl,--wrap=_Z15Koujou_Auto_Runv)
