# The armament turn's tests watch the command AIs the turn calls, in their order, and act in
# place of one of them (the wrappers are in ai_gunbi_turn_test.cpp); while nobody watches each
# call goes on to the real AI.
foreach(sym
    _Z25Gunbi_FushinHyourouAi_Runh _Z18Gunbi_BoshuuAi_Runh _Z20Bouryaku_NaiouAi_Runh
    _Z24Bouryaku_ChouryakuAi_Runh _Z19Bouryaku_SiroAi_Runh _Z21Bouryaku_FuonkaAi_Runh
    _Z16Gunbi_ShipAi_Runh _Z21Gunbi_ShipGrantAi_Runh _Z20Gunbi_ChuuryuuAi_Runh
    _Z26Gunbi_HonjouChuuryuuAi_Runh _Z18Gunbi_TeppouAi_Runh _Z21Honganji_TeppouAi_Runh)
  target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=${sym})
endforeach()
