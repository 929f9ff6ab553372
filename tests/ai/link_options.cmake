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
