# The ten-year games count the castle-lord, residence and fief-transfer effects the computer
# clans carry out (ai_decade_test.cpp); the wrappers call the real effects.
target_link_options(orv3_test_${name} PRIVATE
  -Wl,--wrap=_Z24Jinji_JoushuNinmei_Applyh
  -Wl,--wrap=_Z24Jinji_KyojouHenkou_Applyh
  -Wl,--wrap=_Z18Jinji_Tenpou_Applyh)

# The war planning's tests watch the planners it hands over to, answer the staging lookups
# unless a test asks for the real ones, and answer the armament plans' target and sea-lane
# lookups when a test asks: the calls are wrapped at link time
# (the wrappers are in ai_staging_double_test.cpp) and go on to the real functions otherwise.
foreach(sym
    _Z26WarPlan_Objectives_Stance0h _Z26WarPlan_Objectives_Stance1h _Z26WarPlan_Objectives_Stance2h
    _Z27WarPlan_Objectives_NoTargethh _Z15Ai_Partner_Planh _Z23AiPrep_SpecialFlags_Seth
    _Z20Ai_WarDiplomacy_Planh _Z25AiPrep_PartnerLists_Buildh _Z23WarPlan_TargetSiro_Tesths
    _Z21SiroList_SeaPort_KeepaSt4spanIsLm18446744073709551615EE _Z25WarPlan_WaterStaging_Findhhs
    _Z19WarPlan_Staging_Geths _Z23WarPlan_LandStaging_Geths)
  target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=${sym})
endforeach()

# The planning tests record the steps a clan's planning calls, the status-line texts and the
# highlighted provinces, and give the province marks and target candidates of their fixtures:
# each call is wrapped at link time (the wrappers are in ai_prep_test.cpp) and goes on to the
# real function whenever no test is recording.
foreach(sym
    _Z13AiBudget_Planh
    _Z14Ai_WarPlan_Runh
    _Z16AiPrep_Roles_Seth
    _Z20AiPrep_Partners_Planh
    _Z20AiPrep_Valuation_Runh
    _Z24Ai_PartnerObjectives_Sethh
    _Z26Daimyouke_WorkArea_Prepareh
    _Z30WarPlan_HonganjiObjectives_Setv
    _Z17Map_Highlight_Oneh
    _Z20StatusLine_Text_DrawPKc
    _Z23WarPlan_KuniMarks_BuildhSt4spanIhLm18446744073709551615EE
    _Z32WarPlan_KuniSiroCandidates_BuildhhSt4spanIsLm18446744073709551615EEh)
  target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=${sym})
endforeach()
