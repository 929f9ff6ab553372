// A computer clan's request for reinforcements at the start of its strategy turn: whom it may
// ask, when it asks, which ally it prefers, and the hand-over to the player when he is that
// ally. The rules of who agrees and which generals go are the strategy commands' (engun.h).
#pragma once

#include <cstdint>
#include <span>

// The request of step 2 of the turn (not for the Honganji).
void Senryaku_AiEngun_Request(uint8_t clan);
// 1 when the clan should ask: it has not taken part in an exchange, holds an objective, finds a
// clan to ask (written into `list`, 102 bytes, 255 filled) and slot 0's owner is stronger.
int Daimyouke_EngunNeed_Test(uint8_t clan, std::span<uint8_t> list);
// The clans of relation 3..7 that `asker` may ask, in clan order; 1 when one was found.
int Daimyouke_EngunCandidates_List(uint8_t asker, std::span<uint8_t> list);
// 1 when `clan` has taken part in no exchange, the relation allows the request and `asker`
// can reach it.
int Daimyouke_EngunCandidate_Test(uint8_t asker, uint8_t clan);
// 1 when some castle of `b` is reachable from some castle of `a` under a's passage rules.
int Daimyouke_Reach_Test(uint8_t a, uint8_t b);
// The same answer asked castle pair by castle pair (kept for comparison).
int Daimyouke_ReachPairwise_Test(uint8_t a, uint8_t b);
// 1 when objective slot 0 holds a castle of a clan whose power is greater than the clan's.
int Daimyouke_TargetStronger_Test(uint8_t clan);
// Of the first `count` entries of the list, the agreeing clan toward which the asker's
// friendship is greatest (0 or more; ties keep the earlier); its entry becomes 255. 255 none.
uint8_t Daimyouke_EngunHelper_Pick(uint8_t asker, uint8_t count, std::span<uint8_t> list);
// General list A of the player's answer to `asker`: the target choice and his generals able
// to go there.
void Senryaku_PlayerEngunList_Build(uint8_t player, uint8_t asker);
