# The screen test of the generals' lives makes chosen generals wish to retire: the wish is
# wrapped at link time (the wrapper is in busho_lives_screen_test.cpp) so that the real rule
# stays linked for every other general.
target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=_Z17Busho_Retire_Wishhs)
# The restoration test of the outside-vassal step counts the jingles it plays.
target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=_Z15Bgm_Jingle_Playhh)
# The shogunate's tests choose who answers a coalition call (bakufu_test.cpp).
target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=_Z19Haou_Members_ChoosehiSt4spanIhLm18446744073709551615EEh)
# The runs of house disturbances on the screens script the deciding draws of the takeover, feud
# and restoration scans (oie_runs_screen_test.cpp).
target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=_Z27Daimyouke_NottoriCases_FindP11OieTakeover)
target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=_Z26Daimyouke_SoudouCases_FindP7OieFeud)
target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=_Z32Daimyouke_RestoreCandidates_ListhSt4spanIhLm18446744073709551615EE)
# The desertion run lets only the general it names desert (oie_more_screen_test.cpp).
target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=_Z18Busho_Shuppon_ListPsPh)
