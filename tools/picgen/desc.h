// Small constructors that keep the description tables short.
#pragma once

#include "sheet.h"

namespace picgen::desc {

using artkit::Rgb;

inline Rect R(int x0, int y0, int x1, int y1) { return Rect{x0, y0, x1, y1}; }
inline Rect WH(int x, int y, int w, int h) { return Rect{x, y, x + w, y + h}; }

inline Element E(std::string name, Rect r, Kind k) {
    Element e;
    e.name = std::move(name);
    e.rect = r;
    e.kind = k;
    return e;
}
inline Element Crop(std::string name, Rect r, bool keyed = false) {
    Element e = E(std::move(name), r, Kind::Panel);
    e.crop = true;
    e.keyed = keyed;
    return e;
}
inline Element Btn(std::string name, Rect r, std::string label, State s, bool keyed) {
    Element e = E(std::move(name), r, Kind::Button);
    e.label = std::move(label);
    e.state = s;
    e.keyed = keyed;
    return e;
}
inline Element Cell(std::string name, Rect r, std::string label, State s) {
    Element e = E(std::move(name), r, Kind::Cell);
    e.label = std::move(label);
    e.state = s;
    return e;
}
inline Element Arrow(std::string name, Rect r, int dir, State s) {
    Element e = E(std::move(name), r, Kind::Arrow);
    e.a = dir;
    e.state = s;
    return e;
}
inline Element Panel(std::string name, Rect r, Tone t, int border = 3) {
    Element e = E(std::move(name), r, Kind::Panel);
    e.tone = t;
    e.a = border;
    return e;
}
// The groove under an amount slider whose bar the game stretches over `bar` (the bar's full
// width): one pixel of rim on every side stays visible around a full bar.
inline Element SliderTrack(std::string name, Rect bar) {
    return E(std::move(name), Rect{bar.x0 - 1, bar.y0 - 1, bar.x1 + 1, bar.y1 + 1}, Kind::SliderTrack);
}
inline Element With(Element e, int a, int b = 0, int c = 0) {
    e.a = a;
    e.b = b;
    e.c = c;
    return e;
}
inline Element Keyed(Element e) {
    e.keyed = true;
    return e;
}
inline Element Labeled(Element e, std::string label) {
    e.label = std::move(label);
    return e;
}

}  // namespace picgen::desc
