# The ten-year games count the castle-lord, residence and fief-transfer effects the computer
# clans carry out (ai_decade_test.cpp); the wrappers call the real effects.
target_link_options(orv3_test_${name} PRIVATE
  -Wl,--wrap=_Z24Jinji_JoushuNinmei_Applyh
  -Wl,--wrap=_Z24Jinji_KyojouHenkou_Applyh
  -Wl,--wrap=_Z18Jinji_Tenpou_Applyh)
