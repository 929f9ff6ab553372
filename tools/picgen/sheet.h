// picgen: descriptions of the game's interface pictures and their rendering.
//
// A Sheet is one picture file: its game path, its size and the list of its
// elements. An Element is a rectangle of the picture with a kind (panel,
// button, arrow, ...) and the parameters its painter needs. Elements with
// `crop` set are rectangles the game reads out of art that other elements
// paint (a piece of a frame, a part of a panel); they are not painted, only
// checked.
#pragma once

#include "artkit.h"

#include <string>
#include <string_view>
#include <vector>

namespace picgen {

using artkit::Image;
using artkit::Rect;

enum class Kind {
    Background,    // whole-sheet art: a = BackgroundStyle
    Panel,         // framed panel: tone; a = border width
    MenuColumn,    // top-item column: labels '|' separated, a = row height, b = padding
    MenuPanel,     // page panel with its item labels in the normal state
    Cell,          // one menu cell (lit or greyed) with its label
    Button,        // push button with label and state; keyed = rounded, transparent corners
    Arrow,         // scroll arrow: a = Dir, state Normal or Held
    Thumb,         // scroll thumb: a = top cap rows, b = bottom cap rows
    Track,         // scroll track groove (vertical)
    SliderTrack,   // amount slider groove (horizontal) with quarter ticks: the bar fills it
    Box,           // question box: keyed rounded paper box
    ListPanel,     // list window: paper rows, heading line; a = row pitch, b = first row y
    InfoPanel,     // the information panel of the command strips
    StatusPiece,   // a piece of the status bar: a = StatusPieceKind
    FrameTile,     // 16x16 message-frame tile (corners, edges and fill)
    FrameEdge,     // message-frame edge pieces
    MapStrip,      // 5-px border strip: a = 0 horizontal, 1 vertical
    MapCorner,     // 18x18 keyed corner: a = corner (0 tl, 1 bl, 2 tr, 3 br)
    BarPiece,      // system-menu bar pieces: a = 0 middle (vertical profile), 1 ends
    PromptFrame,   // the three-piece prompt frame (left, middle, right)
    RowBar,        // highlighted list-row bar
    TitleRow,      // front-end row piece (title rows, option rows, slot rows, OK panel)
    CastleIcon,    // a = level class, b = town class
    PortIcon,      // a = port class
    RoofOverlay,   // a flag cell: a = level class, b = town class, c = relation class
    PortOverlay,   // port flag cell: a = port class, c = relation class
    RelationFrame, // c = relation class
    GeneralMarker, // c = relation class (-1 own)
    DigitCell,     // a = digit (1..9, 10 = the "more" sign), c = relation class
    SiegeMark,
    BattleMark,
    MarkPlate,     // plain 32x32 mark (unreached)
    LabelBox,      // castle label box
    EffectStrip,   // the wipe band strip
    Scene,         // a whole picture of the opening or the endings: a = scene id
    Battle,        // field-battle art (sheets_kassen.h): a = what, b and c its parameters
};

enum class State { Normal, Lit, Held, Greyed };

// Colour families of the house style (see style.h).
enum class Tone { Lacquer, Paper, Indigo, Shu, Gold, Wood };

enum Dir { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

enum StatusPieceKind { kEndLeft, kPlain, kBoxLeft, kBoxMiddle, kBoxRight, kEndRight };

enum BackgroundStyle { kBgTenBack = 0, kBgWall = 1 };

struct Element {
    std::string name;
    Rect rect;
    Kind kind = Kind::Panel;
    State state = State::Normal;
    Tone tone = Tone::Lacquer;
    std::string label;  // UTF-8; menu lists separate items with '|'
    int a = 0, b = 0, c = 0;
    bool keyed = false;  // may hold key-black (transparent) pixels
    bool crop = false;   // read by the game from art painted by other elements
};

struct Sheet {
    std::string path;  // game path, backslash separated ("kfz\\efect.bmp")
    int width = 800, height = 600;
    artkit::Rgb ground{};      // colour of unpainted pixels
    std::vector<Element> elements;
    // Pairs of element-name prefixes whose painted rectangles overlap on purpose.
    std::vector<std::pair<std::string, std::string>> overlaps;
    // Areas left to the map art tool (shared sheets only): never painted here.
    std::vector<std::pair<std::string, Rect>> reserved;
    bool shared_with_map = false;  // the map art tool composes the final file
    int level = 0;                 // wall sheets: clan level 0..6
};

// Every sheet the generator makes, in a fixed order.
const std::vector<Sheet>& AllSheets();
const Sheet* FindSheet(std::string_view path);

// Draws a sheet. The mask (if given) is white where an element is painted
// (crop elements included), black elsewhere.
void RenderSheet(const Sheet& sheet, Image* image, Image* mask);

// Game path to a relative file path with forward slashes ("kfz/efect.bmp").
std::string FilePath(const std::string& game_path);

// Writes every sheet: final pictures under game_dir; the interface layer of
// shared sheets (picture, mask, element list) under ui_dir, and also as the
// final picture when copy_shared is true. `only` limits to one game path.
bool WriteAll(const std::string& game_dir, const std::string& ui_dir, bool copy_shared,
              const std::string& only, std::string* error);

// The description tables, one per group of pictures.
void AddShellSheets(std::vector<Sheet>& out);
void AddFrontEndSheets(std::vector<Sheet>& out);
void AddMapSheets(std::vector<Sheet>& out);
void AddMenuSheets(std::vector<Sheet>& out);
void AddStorySheets(std::vector<Sheet>& out);
void AddGaikouWindowPieces(Sheet& dy1);  void AddGaikouProposalPieces(Sheet& btnGai);
void AddDiagSheets(std::vector<Sheet>& out);
void AddKassenSheets(std::vector<Sheet>& out);
void AddKoujouSheets(std::vector<Sheet>& out);
void AddEventsI25bSheets(std::vector<Sheet>& out); bool PaintEventsI25bScene(Image& img, const Element& e);
void AddEventsI25cSheets(std::vector<Sheet>& out);  bool PaintEventsI25cScene(Image& img, const Element& e);
// The siege screen's scenes (sheets_koujou.cpp): true when the element's id is one of them.
bool PaintKoujouScene(Image& img, const Element& e);
void AddEventSheetsI25a(std::vector<Sheet>& out);  bool PaintEventSceneI25a(Image& img, const Element& e);
void AddEventSheetsI26c(std::vector<Sheet>& out);  bool PaintEventSceneI26c(Image& img, const Element& e);

// Painters (paint.cpp).
void PaintElement(Image& img, const Element& e, const Sheet& sheet);
// The opening's and the endings' pictures (sheets_story.cpp).
void PaintScene(Image& img, const Element& e);
// The field battle's pictures (sheets_kassen*.cpp).
void PaintBattle(Image& img, const Element& e);

// Splits a '|' separated label list.
std::vector<std::string> SplitLabels(const std::string& s);

}  // namespace picgen
