// soundgen: pictures of the sounds (waveform over a spectrogram), for looking at what cannot
// be listened to.
#include <algorithm>
#include <cmath>
#include <complex>

#include "artkit.h"
#include "soundgen.h"

namespace soundgen {

namespace {

// In-place radix-2 transform, so the size must be a power of two (Picture uses 1024). It first
// reorders the elements into bit-reversed index order. Then butterflies of length 2, 4, ... n
// combine each pair of halves with the twiddle factor w = e^(-2πik/len).
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        // This steps j as a bit-reversed counter: it clears the high set bits, then sets the first
        // clear one.
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Swapping only when i < j handles each pair once; swapping at both indices would undo the
        // reordering.
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2.0 * 3.14159265358979323846 / static_cast<double>(len);
        const std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// Maps 0..1 onto a five-stop colour ramp. x is scaled to 0..4, the integer part picks the segment
// and the fraction blends within it. i is capped at 3, so x = 1 gives the last stop instead of
// reading past the array. E.g. x = 0.6 gives p = 2.4, which is 40% of the way from the third stop
// to the fourth.
artkit::Rgb Heat(double x) {
    x = std::clamp(x, 0.0, 1.0);
    const artkit::Rgb stops[] = {{0, 0, 8}, {40, 10, 90}, {170, 30, 60}, {250, 150, 20}, {255, 255, 200}};
    const double p = x * 4.0;
    const int i = std::min(3, static_cast<int>(p));
    return artkit::Mix(stops[i], stops[i + 1], p - i);
}

// Averages the channels down to one. It then draws a 120-pixel waveform band above a 300-row
// spectrogram, both 900 columns wide, with each column covering an equal share of the frames.
artkit::Image Picture(const Mono& interleaved, int channels) {
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    Mono s(frames);
    for (size_t i = 0; i < frames; ++i) {
        double v = 0.0;
        for (int c = 0; c < channels; ++c) v += interleaved[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        s[i] = static_cast<float>(v / channels);
    }
    const int w = 900, wave = 120, rows = 300;
    artkit::Image img(w, wave + rows, artkit::Rgb{16, 16, 24});
    // Waveform: the peak and RMS of each column.
    for (int x = 0; x < w; ++x) {
        // b is at least a + 1, so a piece shorter than 900 frames still gives each column one
        // sample, and the RMS never divides by zero.
        const size_t a = frames * static_cast<size_t>(x) / w, b = std::max(a + 1, frames * static_cast<size_t>(x + 1) / w);
        double lo = 0, hi = 0, acc = 0;
        for (size_t i = a; i < b && i < frames; ++i) {
            lo = std::min(lo, static_cast<double>(s[i]));
            hi = std::max(hi, static_cast<double>(s[i]));
            acc += static_cast<double>(s[i]) * s[i];
        }
        const double rms = std::sqrt(acc / static_cast<double>(b - a));
        const int mid = wave / 2;
        // Sample values in [-1, 1] map to rows around mid, with positive values upward. The RMS
        // bar is drawn over the peak bar.
        artkit::VLine(img, x, mid - static_cast<int>(hi * mid), mid - static_cast<int>(lo * mid) + 1, artkit::Rgb{90, 140, 200});
        artkit::VLine(img, x, mid - static_cast<int>(rms * mid), mid + static_cast<int>(rms * mid) + 1, artkit::Rgb{180, 220, 255});
    }
    // Spectrogram, frequency on a log scale from 40 Hz to 11 kHz.
    const size_t n = 1024;
    std::vector<std::complex<double>> buf(n);
    for (int x = 0; x < w; ++x) {
        const size_t centre = frames * static_cast<size_t>(x) / w;
        for (size_t i = 0; i < n; ++i) {
            // Each 1024-frame window is centred on the column's frame. Frames before the start or
            // past the end read as zero.
            const int64_t k = static_cast<int64_t>(centre) + static_cast<int64_t>(i) - static_cast<int64_t>(n / 2);
            const double v = k >= 0 && k < static_cast<int64_t>(frames) ? s[static_cast<size_t>(k)] : 0.0;
            const double hann = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * static_cast<double>(i) / static_cast<double>(n));
            buf[i] = v * hann;
        }
        Fft(buf);
        for (int y = 0; y < rows; ++y) {
            const double hz = 40.0 * std::pow(11000.0 / 40.0, static_cast<double>(rows - 1 - y) / (rows - 1));
            // Row 0 is at the top, at 11 kHz, and the last row is 40 Hz. Each frequency is
            // truncated to an FFT bin, capped below n/2.
            const size_t bin = std::min(n / 2 - 1, static_cast<size_t>(hz * static_cast<double>(n) / kRate));
            // The magnitude is divided by n/4, which is what a full-scale sine gives through the
            // Hann window, so such a tone reads near 0 dB. The 1e-9 keeps log10 away from zero.
            // The colours span -90 dB to -10 dB.
            const double db = 20.0 * std::log10(std::abs(buf[bin]) / (n / 4.0) + 1e-9);
            img.set(x, wave + y, Heat((db + 90.0) / 80.0));
        }
    }
    return img;
}

}  // namespace

bool WritePreviews(const std::string& dir, const std::string& only, std::string* error) {
    for (const Piece& p : Pieces()) {
        // Pieces whose path does not contain only are skipped; an empty only keeps them all.
        if (!only.empty() && std::string(p.path).find(only) == std::string::npos) continue;
        std::string name = p.path;
        std::replace(name.begin(), name.end(), '/', '_');
        // Slashes become underscores so all the pictures sit flat in dir. The path's last four
        // characters are replaced by .png.
        name.replace(name.size() - 4, 4, ".png");
        // Returns false at the first picture that cannot be written; later pieces are not drawn.
        if (!artkit::WritePng(Picture(p.render(), p.channels), dir + "/" + name, error)) return false;
    }
    return true;
}

}  // namespace soundgen
