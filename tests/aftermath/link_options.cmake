# The death tests watch the succession search the aftermath makes: the call is wrapped at link
# time (the wrapper is defined in battle_deaths_test.cpp) so that the real search stays linked.
target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=_Z19Daimyouke_Heir_FindhPh)
