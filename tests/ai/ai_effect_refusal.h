// The personnel effects as the computer clans' deciders meet them: Jinji_Effect_Apply is wrapped
// at link time (the wrapper is in ai_jinji_test.cpp). While a test holds an EffectsWatched, the
// ids of the effects asked for and their acting generals are kept in order; while it holds an
// EffectsRefused, every effect refuses its command besides (gives 0 and changes nothing).
// Otherwise the real effect runs.
#pragma once

#include <cstdint>
#include <vector>

namespace effect_watch {

struct State {
    bool watching = false;
    bool refusing = false;
    std::vector<int> asked;
    std::vector<int> actors;
};

inline State& Get()
{
    static State state;
    return state;
}

}  // namespace effect_watch

class EffectsWatched {
public:
    explicit EffectsWatched(bool refuse = false)
    {
        effect_watch::State& s = effect_watch::Get();
        s.watching = true;
        s.refusing = refuse;
        s.asked.clear();
        s.actors.clear();
    }
    ~EffectsWatched()
    {
        effect_watch::State& s = effect_watch::Get();
        s.watching = false;
        s.refusing = false;
        s.asked.clear();
        s.actors.clear();
    }
    EffectsWatched(const EffectsWatched&) = delete;
    EffectsWatched& operator=(const EffectsWatched&) = delete;
    // The ids asked for so far, in order; forgets them.
    std::vector<int> Take()
    {
        std::vector<int> out;
        out.swap(effect_watch::Get().asked);
        return out;
    }
    // The acting general of each command asked for so far, in order; forgets them.
    std::vector<int> Actors()
    {
        std::vector<int> out;
        out.swap(effect_watch::Get().actors);
        return out;
    }
};

class EffectsRefused : public EffectsWatched {
public:
    EffectsRefused() : EffectsWatched(true) {}
};
