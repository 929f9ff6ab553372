// soundgen: the list of files and their writing.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "artkit.h"
#include "soundgen.h"

namespace soundgen {

const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> kPieces = {
        {"SoundBGM/Kokujin.wav", 1, Kind::Music, Music_Kokujin},
        {"SoundBGM/Jitou.wav", 1, Kind::Music, Music_Jitou},
        {"SoundBGM/Sengoku.wav", 1, Kind::Music, Music_Sengoku},
        {"SoundBGM/Shugo.wav", 1, Kind::Music, Music_Shugo},
        {"SoundBGM/Shugodai.wav", 1, Kind::Music, Music_Shugodai},
        // The battle music is loaded into a stereo effect buffer.
        {"SoundBGM/Kassen.wav", 2, Kind::Music, Music_Kassen},
        {"SoundBGM/Koushin.wav", 1, Kind::Music, Music_Koushin},
        {"SoundBGM/Hasha.wav", 1, Kind::Music, Music_Hasha},
        {"SoundBGM/Ed.wav", 1, Kind::Music, Music_Ed},
        {"SoundBGM/Op.wav", 1, Kind::Music, Music_Op},
        {"SoundBGM/Ten_bito.wav", 1, Kind::Music, Music_TenBito},
        {"SoundBGM/J_bad.wav", 1, Kind::Jingle, Jingle_Bad},
        {"SoundBGM/J_good.wav", 1, Kind::Jingle, Jingle_Good},
        {"SoundBGM/J_taikou.wav", 1, Kind::Jingle, Jingle_Taikou},
        {"EffectSound/Error.wav", 1, Kind::Effect, Effect_Error},
        {"EffectSound/CLICK.wav", 1, Kind::Effect, Effect_Click},
        {"EffectSound/Shippai.wav", 1, Kind::Effect, Effect_Failure},
        {"EffectSound/HIKINUKI.wav", 1, Kind::Effect, Effect_Recruit},
        {"EffectSound/KOUSHIN.wav", 1, Kind::Effect, Effect_Update},
        // The battle effects are loaded into mono effect buffers 1 to 15.
        {"EffectSound/KOUGEKI.wav", 1, Kind::Effect, Effect_Attack},
        {"EffectSound/TOTSU.wav", 1, Kind::Effect, Effect_Charge},
        {"EffectSound/TEPPOU.wav", 1, Kind::Effect, Effect_Volley},
        {"EffectSound/ZENSHIN.wav", 1, Kind::Effect, Effect_Advance},
        {"EffectSound/KYUZEN.wav", 1, Kind::Effect, Effect_RapidAdvance},
        {"EffectSound/KOUTAI.wav", 1, Kind::Effect, Effect_Retreat},
        {"EffectSound/KIJIN.wav", 1, Kind::Effect, Effect_ReturnToCamp},
        {"EffectSound/FUKUHEI.wav", 1, Kind::Effect, Effect_Ambush},
        {"EffectSound/AME.wav", 1, Kind::Ambience, Effect_Rain},
        {"EffectSound/OAME.wav", 1, Kind::Ambience, Effect_HeavyRain},
        {"EffectSound/YUKI.wav", 1, Kind::Ambience, Effect_Snow},
        {"EffectSound/OYUKI.wav", 1, Kind::Ambience, Effect_HeavySnow},
        {"EffectSound/KYOUSHU.wav", 1, Kind::Effect, Effect_Assault},
        {"EffectSound/HOUI.wav", 1, Kind::Effect, Effect_Encircle},
        {"EffectSound/SEIKOU.wav", 1, Kind::Effect, Effect_Success},
    };
    return kPieces;
}

// Picks the pieces whose path contains only as a case-sensitive substring (empty only picks all;
// "KOU" picks KOUSHIN, KOUGEKI and KOUTAI but not Koushin), then writes them on up to four
// threads. If nothing matches, the loop ends at once and it returns true.
bool WriteAll(const std::string& dir, const std::string& only, std::string* error) {
    std::vector<const Piece*> todo;
    for (const Piece& p : Pieces()) {
        if (only.empty() || std::string(p.path).find(only) != std::string::npos) todo.push_back(&p);
    }
    // Each piece has its own seed, so the pieces can be made side by side: the bytes are the
    // same whichever thread makes them.
    std::atomic<size_t> next{0};
    // Once set, no thread takes a new piece, but pieces already being written still finish.
    std::atomic<bool> failed{false};
    std::mutex lock;
    auto work = [&]() {
        // next++ is an atomic fetch-and-add, so each index goes to exactly one thread; an index
        // past the end just ends that thread's loop.
        for (size_t i = next++; i < todo.size() && !failed; i = next++) {
            const Piece& p = *todo[i];
            std::string err;
            if (!artkit::WriteFileAtomic(dir + "/" + p.path, WavBytes(p.render(), p.channels), &err)) {
                std::lock_guard<std::mutex> g(lock);
                // exchange returns the old flag, so only the first failure's message reaches
                // *error; the lock keeps two failing threads from writing the string at once.
                if (!failed.exchange(true) && error != nullptr) *error = err;
            }
        }
    };
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    // No more than 4 threads, the hardware count or the number of pieces, and at least 1. With 8
    // cores and 3 pieces, count is 3: two pool threads plus this one.
    const size_t count = std::min<size_t>({4, hw, std::max<size_t>(1, todo.size())});
    std::vector<std::thread> pool;
    for (size_t t = 1; t < count; ++t) pool.emplace_back(work);
    // The calling thread works as well, so count threads run in all.
    work();
    // Joining before reading failed means every write has ended and its outcome is counted.
    for (std::thread& t : pool) t.join();
    // True only if no write failed; on success *error is left as it was.
    return !failed;
}

}  // namespace soundgen
