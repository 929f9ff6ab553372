// Messages, TSV reading, numbers and Shift-JIS text of the world builder.
#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "wb.h"

namespace wb {

// Builds "file:row: rule: detail" and appends it to errors. A row of 0 or less drops the ":row"
// part, and an empty detail drops the last part. For example ("kuni.tsv", 12, "bad id", "x") gives
// "kuni.tsv:12: bad id: x".
void Diag::Error(const std::string& file, int row, const std::string& rule, const std::string& detail)
{
    std::string text = file;
    if (row > 0) {
        text += ':';
        text += std::to_string(row);
    }
    text += ": " + rule;
    if (!detail.empty()) text += ": " + detail;
    errors.push_back(text);
}

// Column names match regardless of case, underscores, hyphens and spaces, so "Sea_Area", "sea
// area" and "SEAAREA" all give the key "seaarea".
std::string Column_Key(const std::string& name)
{
    std::string key;
    for (char c : name) {
        if (c == '_' || c == '-' || c == ' ') continue;
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

// Returns the first header index whose key matches, or -1 when none does, so a later header with
// the same key is never found.
int Tsv::Column(const std::string& wanted) const
{
    const std::string key = Column_Key(wanted);
    for (size_t i = 0; i < header.size(); ++i)
        if (Column_Key(header[i]) == key) return static_cast<int>(i);
    return -1;
}

// A negative column, as Column returns for an absent name, or a row shorter than the header yields
// a shared empty string instead of reading out of range.
const std::string& Tsv::Cell(const TsvRow& row, int column) const
{
    static const std::string empty;
    if (column < 0 || static_cast<size_t>(column) >= row.cells.size()) return empty;
    return row.cells[column];
}

static std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        // Every tab ends a cell, so n tabs give n+1 cells and two adjacent tabs give an empty cell
        // between them.
        std::string cell = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        // Trim surrounding blanks of each cell.
        size_t b = cell.find_first_not_of(' ');
        size_t e = cell.find_last_not_of(' ');
        // Only spaces are trimmed. A cell made only of spaces becomes empty.
        cells.push_back(b == std::string::npos ? std::string() : cell.substr(b, e - b + 1));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return cells;
}

// A file that cannot be opened returns with present false and no error, which lets callers treat
// that source as absent. The line counter also counts comment and blank lines, so row numbers
// match the lines of the file.
Tsv Tsv_Read(const std::string& path, const std::string& name, Diag* diag)
{
    Tsv t;
    t.path = path;
    t.name = name;
    std::ifstream in(path, std::ios::binary);
    if (!in) return t;
    t.present = true;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Drops the carriage return left by CRLF line endings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Removes a UTF-8 byte order mark from the first line so it does not end up inside the
        // first header name.
        if (number == 1 && line.size() >= 3 && static_cast<unsigned char>(line[0]) == 0xEF &&
            static_cast<unsigned char>(line[1]) == 0xBB && static_cast<unsigned char>(line[2]) == 0xBF)
            line.erase(0, 3);
        if (line.empty() || line[0] == '#') continue;
        bool blank = line.find_first_not_of(" \t") == std::string::npos;
        if (blank) continue;
        // The first line that is neither a comment nor blank becomes the header. Every later such
        // line is a data row.
        if (t.header.empty()) {
            t.header = SplitTabs(line);
            continue;
        }
        TsvRow row;
        row.line = number;
        row.cells = SplitTabs(line);
        // Extra cells are reported but the row is still kept. A row with fewer cells is accepted,
        // and Cell returns empty for the missing ones.
        if (row.cells.size() > t.header.size())
            diag->Error(name, number, "row has more cells than the header", "");
        t.rows.push_back(std::move(row));
    }
    // bad() reports a real read failure, not the normal end of file that ends the loop.
    if (in.bad()) diag->Error(name, 0, "file cannot be read", path);
    return t;
}

// The whole text must be a decimal integer that fits in long long: "12" gives true, while "12a"
// and "" give false. On failure *value is left unchanged.
bool Int_Parse(const std::string& text, long long* value)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // errno is cleared before the call so that an ERANGE reported here comes from this conversion.
    if (errno != 0 || end == text.c_str() || *end != '\0') return false;
    *value = v;
    return true;
}

bool Real_Parse(const std::string& text, double* value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, so "1.5x" fails.
    if (end == text.c_str() || *end != '\0') return false;
    *value = v;
    return true;
}

// Reads integers separated by whitespace, and empty text gives an empty list and true. On failure
// the list keeps only the items read before the bad one.
bool IntList_Parse(const std::string& text, std::vector<long long>* values)
{
    values->clear();
    std::istringstream in(text);
    std::string item;
    while (in >> item) {
        long long v;
        if (!Int_Parse(item, &v)) return false;
        values->push_back(v);
    }
    return true;
}

static bool Convert(const char* to, const char* from, const std::string& input, std::string* output)
{
    // One descriptor per direction for the whole run: opening one is costly.
    static iconv_t toSjis = reinterpret_cast<iconv_t>(-1), toUtf8 = reinterpret_cast<iconv_t>(-1);
    // A "CP932" target uses one cached descriptor and any other target uses the second. A failed
    // open leaves the slot at -1, so the next call tries again.
    iconv_t& slot = std::strcmp(to, "CP932") == 0 ? toSjis : toUtf8;
    if (slot == reinterpret_cast<iconv_t>(-1)) slot = iconv_open(to, from);
    iconv_t cd = slot;
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // Resets the conversion state left by the previous call on the shared descriptor.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string in = input;
    // The output gets four bytes of room per input byte plus 8, so a single iconv call can convert
    // the whole input.
    std::string out(in.size() * 4 + 8, '\0');
    char* inp = in.data();
    size_t inLeft = in.size();
    char* outp = out.data();
    size_t outLeft = out.size();
    size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    // Any invalid or unconvertible byte makes the whole conversion fail.
    if (r == static_cast<size_t>(-1) || inLeft != 0) return false;
    out.resize(out.size() - outLeft);
    *output = out;
    return true;
}

bool Sjis_FromUtf8(const std::string& utf8, std::string* sjis)
{
    return Convert("CP932", "UTF-8", utf8, sjis);
}

std::string Utf8_FromSjis(const char* bytes, size_t width)
{
    size_t n = 0;
    while (n < width && bytes[n] != '\0') ++n;
    std::string out;
    if (Convert("UTF-8", "CP932", std::string(bytes, n), &out)) return out;
    return std::string(n, '?');
}

// A text longer than width once converted, or one that cannot be converted, returns false and
// leaves the field unchanged. A text that exactly fills width has no NUL after it, and
// Utf8_FromSjis handles that by stopping at width.
bool Field_Set(char* field, size_t width, const std::string& utf8)
{
    std::string sjis;
    if (!Sjis_FromUtf8(utf8, &sjis) || sjis.size() > width) return false;
    std::memset(field, 0, width);
    std::memcpy(field, sjis.data(), sjis.size());
    return true;
}

}  // namespace wb
