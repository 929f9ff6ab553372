# The strategy turn's tests stand in for the campaign pieces the plan hands over to (candidates,
# distribution, launchers, guerrilla sortie) and give the defence scores of their fixtures: the
# calls are wrapped at link time (the wrappers are in ai_senryaku_turn_test.cpp) and go on to
# the real functions whenever no test is standing in.
foreach(sym
    _Z29SenryakuPlan_Candidates_Buildhh _Z29SenryakuPlan_Busho_Distributehh
    _Z27SenryakuPlan_LaunchLevy_Runhh _Z31SenryakuPlan_LaunchHatamoto_Runhh
    _Z24Senryaku_AiGuerrilla_Runh _Z21Siro_DefenceScore_Gets)
  target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=${sym})
endforeach()

# The personnel deciders' tests watch the effects the computer clans ask for and make them refuse
# (the wrapper is in ai_jinji_test.cpp); the real effect runs whenever no test is watching.
target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=_Z18Jinji_Effect_Applyhh)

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

# The campaign armies' tests answer the attack permission the guerrilla sortie asks for when a
# test sets it (the wrapper is in ai_senryaku_launch_test.cpp) and ask the real test otherwise.
target_link_options(orv3_test_ai PRIVATE -Wl,--wrap=_Z23Siro_AttackAllowed_Tesths)
# The armament AIs' tests answer the executing-general finders and the 知謀 test of the
# armament turn by the turn's own rules unless a test asks for the game's functions: the calls
# are wrapped at link time (the wrappers are in ai_gunbi_double_test.cpp).
foreach(sym
    _Z24Busho_SeijiExecutor_Findhh _Z27Bouryaku_NaiouExecutor_Findhh _Z29Bouryaku_SamuraiExecutor_Findhh
    _Z28Bouryaku_JoushuExecutor_Findhh _Z28Bouryaku_FuonkaExecutor_Findhh _Z26Bouryaku_SiroExecutor_Findhhh
    _Z25ClanLists_ChiboBusho_Testh)
  target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=${sym})
endforeach()

# The armament game counts the stratagem executors the computer clans run (the wrappers are in
# ai_gunbi_game_test.cpp and go on to the real executors).
foreach(sym
    _Z25Bouryaku_NaiouShinki_Execv _Z24Bouryaku_NaiouYotei_Execv _Z30Bouryaku_ChouryakuSamurai_Execv
    _Z29Bouryaku_ChouryakuJoushu_Execv _Z23Bouryaku_SiroHakai_Execv _Z28Bouryaku_HyourouGenshou_Execv
    _Z24Bouryaku_SiroKonran_Execv _Z20Bouryaku_Fuonka_Execv)
  target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=${sym})
endforeach()
# The diplomacy steps' tests give a computer lord's 国替え its fief: the fief search is wrapped
# at link time (the wrapper is in ai_gaikou_steps_test.cpp) and goes on to the real search
# whenever no test gives a fief.
target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=_Z21Kunigae_AiFief_Choosehh)
# The diplomacy turn's tests replace the handlers of the relation-kind sequences, the planned
# steps and the Honganji's turn by stubs that record their calls and pause on chosen targets:
# each call is wrapped at link time (the wrappers are in ai_gaikou_turn_test.cpp) and goes on to
# the real function whenever no test is scripting them.
foreach(sym
    _Z22GaikouAi_Meishu_Handlehh _Z25GaikouAi_GunjiAlly_Handlehh _Z25GaikouAi_FusenAlly_Handlehh
    _Z20GaikouAi_Free_Handlehh _Z21GaikouAi_Enemy_Handlehh _Z21GaikouAi_Lower_Handlehh
    _Z25GaikouAi_OwnTozama_Handlehs _Z21GaikouAi_Group_Handlehs _Z28GaikouAi_HostileGroup_Handlehs
    _Z24GaikouAi_Honganji_Handleh _Z23GaikouAi_Choutei_Handleh _Z22GaikouAi_Bakufu_Handleh
    _Z25GaikouAi_PlanKunigae_Steph _Z25GaikouAi_PlanShinjuu_Steph _Z32GaikouAi_PlanJuuzokuKaishou_Steph
    _Z31GaikouAi_PlanDoumeiKaishou_Steph _Z32GaikouAi_PlanDoumeiKaishou2_Steph
    _Z33GaikouAi_PlanJuuzokuKaishou2_Steph _Z21Honganji_GaikouAi_Runv)
  target_link_options(orv3_test_${name} PRIVATE -Wl,--wrap=${sym})
endforeach()
