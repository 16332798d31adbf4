/*
 * Parses a level text line by line into a LevelDefinition, or takes just the goal and limit type
 * from it. ReadLines cuts the text and hands each non-empty line to a callback. The full reader's
 * callback finds the keyword, strips it and converts the values; a line without a keyword is the
 * next grid row. Converters return a fault text, empty on success, and a fault ends the reading.
 * Values are stored only once their line has passed. Order matters: SIZE makes the cells that grid
 * rows fill, and the target in force decides how COLLECT ITEMS is understood.
 */
#include "level/LevelTextReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <span>
#include <string>

namespace sugarloop {

namespace {

enum class LineKind { Mode, Size, Limit, ColorLimit, Stars, CollectCount, CollectItems };

// A blank at the end of prefix is required in the line: "SIZE9/9" matches no entry and is taken
// for a grid row, which faults, while "MODE1" is still a MODE line.
struct Keyword {
    std::string_view prefix;  // how the line begins
    std::string_view word;    // what is cut out of the line to leave its values
    LineKind kind;
};

// Tested in this order; "LIMIT" comes before "COLOR LIMIT " and the two never collide.
constexpr std::array<Keyword, 7> keywords{{
    {"MODE", "MODE", LineKind::Mode},
    {"SIZE ", "SIZE", LineKind::Size},
    {"LIMIT", "LIMIT", LineKind::Limit},
    {"COLOR LIMIT ", "COLOR LIMIT", LineKind::ColorLimit},
    {"STARS", "STARS", LineKind::Stars},
    {"COLLECT COUNT ", "COLLECT COUNT", LineKind::CollectCount},
    {"COLLECT ITEMS ", "COLLECT ITEMS", LineKind::CollectItems},
}};

// Lines a complete level gives; the others are optional.
constexpr std::array<LineKind, 5> expectedLines{LineKind::Mode, LineKind::Size, LineKind::Limit,
                                                LineKind::ColorLimit, LineKind::Stars};

// Holds the carriage return too, so values on lines ending in CR LF convert like any others.
constexpr std::string_view whiteSpace = " \t\n\v\f\r";

// The enumerator's number is the bit position: Mode gives 1, Size 2, ColorLimit 1 << 3 = 8.
unsigned Bit(LineKind kind) { return 1u << static_cast<unsigned>(kind); }

// Null means that the line is to be read as a grid row.
const Keyword* KeywordOf(std::string_view line) {
    for (const Keyword& keyword : keywords) {
        if (line.starts_with(keyword.prefix)) return &keyword;
    }
    return nullptr;
}

std::string_view Trim(std::string_view text) {
    size_t first = text.find_first_not_of(whiteSpace);
    // Text of blanks alone ends here; substr would throw for a start of npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

// Outside text quoted in a fault: short and printable, whatever bytes the file holds.
std::string Quoted(std::string_view text) {
    // Counts input bytes before escaping, so the quoted text can come out longer than this.
    constexpr size_t shown = 24;
    constexpr std::string_view hex = "0123456789abcdef";
    std::string out = "'";
    for (char c : text.substr(0, shown)) {
        // Where char is signed, a byte such as 0xe9 is negative and would index hex out of bounds;
        // as unsigned it gives "\xe9".
        auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\' || c == '\'') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        }
    }
    if (text.size() > shown) out += "...";
    out += "'";
    return out;
}

// The line without every occurrence of its keyword word, trimmed. Almost every line holds the
// word only at its start, which needs no copy; scratch holds the text otherwise.
std::string_view ValueText(std::string_view line, std::string_view word, std::string& scratch) {
    // The search starts behind the leading word, which the caller has already matched by prefix.
    size_t at = line.find(word, word.size());
    if (at == std::string_view::npos) return Trim(line.substr(word.size()));
    // "MODE 1MODE2" has its second word at 6: scratch gets " 1", then "2", and the trimmed result
    // is "12". The returned view points into scratch, so it holds only until scratch is next
    // changed.
    scratch.assign(line.substr(word.size(), at - word.size()));
    size_t from = at + word.size();
    for (at = line.find(word, from); at != std::string_view::npos; at = line.find(word, from)) {
        scratch.append(line.substr(from, at - from));
        from = at + word.size();
    }
    scratch.append(line.substr(from));
    return Trim(scratch);
}

// Decimal integer with an optional sign; blanks around it are allowed. Returns the fault.
std::string ToInt(std::string_view text, int& value) {
    // value is written only on success, so callers may pass a field of the level directly.
    std::string_view number = Trim(text);
    std::string_view digits = number;
    // from_chars takes a minus sign but no plus sign.
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        // Without this test "+-5" would lose its plus sign and be read as -5.
        if (digits.starts_with('-')) return "not a number: " + Quoted(text);
    }
    int parsed = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // Trailing characters count as a fault, so "12a" is refused although from_chars reads 12 from
    // it. Empty text ends here as invalid_argument.
    if (end != digits.data() + digits.size() || error == std::errc::invalid_argument) {
        return "not a number: " + Quoted(text);
    }
    if (error == std::errc::result_out_of_range) return "number out of range: " + Quoted(number);
    value = parsed;
    return {};
}

// Converts every "/"-separated part of text, skipping empty parts. The first values.size()
// integers land in values; count tells how many parts there were.
std::string ToInts(std::string_view text, std::span<int> values, size_t& count) {
    // "1//2/" gives the parts 1 and 2 and a count of 2. Parts beyond values.size() are still
    // converted and counted, so a bad one faults and callers can tell that there were too many.
    // After a fault values may be partly filled, which is why callers pass local arrays.
    count = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = std::min(text.find('/', start), text.size());
        std::string_view part = text.substr(start, end - start);
        // Moves past the separator. For the last part this is text.size() + 1, which ends the
        // loop.
        start = end + 1;
        // Only a part without any characters is skipped; one made of blanks reaches ToInt and
        // faults.
        if (part.empty()) continue;
        int value = 0;
        if (std::string fault = ToInt(part, value); !fault.empty()) return fault;
        if (count < values.size()) values[count] = value;
        ++count;
    }
    return {};
}

// Like ToInts for a line that needs all of values.
std::string ToIntsNeeded(std::string_view text, std::span<int> values, std::string_view word) {
    size_t count = 0;
    if (std::string fault = ToInts(text, values, count); !fault.empty()) return fault;
    // Surplus values are accepted and ignored: three numbers on a line that needs two pass, and
    // the third is dropped.
    if (count < values.size()) {
        return "too few values: " + std::string(word) + " needs " + std::to_string(values.size());
    }
    return {};
}

// Like ToInts for a line whose values fill slots of a fixed array.
std::string ToIntsAtMost(std::string_view text, std::span<int> values, size_t& count, std::string_view what) {
    if (std::string fault = ToInts(text, values, count); !fault.empty()) return fault;
    // count is the full number of parts, not the number stored, so five parts for four slots are
    // noticed here.
    if (count > values.size()) {
        return "too many collect values: " + std::string(what) + " holds at most " + std::to_string(values.size());
    }
    return {};
}

// Nothing in level changes until both sides have passed the range check, which also bounds the
// cell array at 64 * 64 = 4096.
std::string ReadSize(std::string_view value, LevelDefinition& level) {
    std::array<int, 2> size{};
    if (std::string fault = ToIntsNeeded(value, size, "SIZE"); !fault.empty()) return fault;
    auto [cols, rows] = size;
    if (cols < 1 || rows < 1 || cols > LevelTextReader::maxBoardSide || rows > LevelTextReader::maxBoardSide) {
        return "board size out of range: " + std::to_string(cols) + "/" + std::to_string(rows) + " (each 1 to " +
               std::to_string(LevelTextReader::maxBoardSide) + ")";
    }
    level.maxCols = cols;
    level.maxRows = rows;
    // Drops whatever the cells held before; grid rows write into this fresh array.
    level.levelSquaresFile.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows), SquareBlocks{});
    // ReadGridRow refuses cell codes until this is set.
    level.levelSquaresHoldRecords = true;
    return {};
}

// Reads the values by the target level has now, so a MODE line must come first to count; otherwise
// the target from before the reading applies. Only as many slots as the line has values are
// written, the rest keep theirs.
std::string ReadCollectItems(std::string_view value, LevelDefinition& level) {
    std::array<int, 4> items{};
    size_t count = 0;
    if (level.target == Target::COLLECT) {
        if (std::string fault = ToIntsAtMost(value, items, count, "COLLECT ITEMS for a COLLECT goal"); !fault.empty()) {
            return fault;
        }
        std::transform(items.begin(), items.begin() + count, level.collectItems.begin(),
                       [](int item) { return static_cast<CollectItems>(item); });
    } else if (level.target == Target::INGREDIENT) {
        // Narrowed to the size of ingrTarget, so that ToIntsAtMost refuses more kinds than it can
        // hold.
        std::span<int> slots(items.data(), level.ingrTarget.size());
        if (std::string fault = ToIntsAtMost(value, slots, count, "COLLECT ITEMS for an INGREDIENT goal");
            !fault.empty()) {
            return fault;
        }
        std::transform(items.begin(), items.begin() + count, level.ingrTarget.begin(),
                       [](int kind) { return static_cast<Ingredients>(kind); });
    } else {
        // Other goals collect nothing, but the values must still be numbers.
        return ToInts(value, items, count);
    }
    return {};
}

// Calls use(code index, code) for every blank-separated code of a grid row until use faults.
template <typename UseCode>
std::string ForEachCode(std::string_view row, UseCode use) {
    int64_t index = 0;
    size_t start = 0;
    while (start < row.size()) {
        size_t end = std::min(row.find(' ', start), row.size());
        std::string_view code = row.substr(start, end - start);
        start = end + 1;
        // Repeated blanks make empty codes that take no index: in "11  00" the second code still
        // has index 1.
        if (code.empty()) continue;
        if (std::string fault = use(index++, code); !fault.empty()) return fault;
    }
    return {};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Writes grid row number row. The row is checked whole first so that a faulty row writes nothing.
std::string ReadGridRow(std::string_view line, int64_t row, LevelDefinition& level) {
    auto& cells = level.levelSquaresFile;
    // Cells lie row by row: with 9 columns, column 3 of row 2 is cell 3 + 9 * 2 = 21. The product
    // is taken in 64 bits, so it can't overflow for the rows let through below.
    auto position = [&](int64_t column) { return column + int64_t{level.maxCols} * row; };
    std::string fault = ForEachCode(line, [&](int64_t column, std::string_view code) -> std::string {
        // Only the first two characters of a code are used; the checks let a longer code pass.
        if (code.size() < 2) return "cell code of one character: " + Quoted(code);
        if (!IsDigit(code[0]) || !IsDigit(code[1])) return "cell code not two digits: " + Quoted(code);
        if (!level.levelSquaresHoldRecords) return "grid row before \"SIZE \"";
        // Past row 2^31 the position could overflow; no board reaches that far anyway.
        int64_t at = row <= INT_MAX ? position(column) : -1;
        if (at < 0 || at >= static_cast<int64_t>(cells.size())) {
            return "grid beyond the board: position " + std::to_string(at) + " of " + std::to_string(cells.size()) +
                   " cells";
        }
        return {};
    });
    if (!fault.empty()) return fault;
    // The second pass repeats the walk over codes already checked, so it can't fault and its
    // result is dropped. Code "21" sets block 2 and obstacle 1.
    ForEachCode(line, [&](int64_t column, std::string_view code) -> std::string {
        SquareBlocks& cell = cells[static_cast<size_t>(position(column))];
        cell.block = static_cast<SquareTypes>(code[0] - '0');
        cell.obstacle = static_cast<SquareTypes>(code[1] - '0');
        return {};
    });
    return {};
}

// Calls read(line, its 1-based number) for every non-empty line; the first fault stops the
// reading and is recorded.
template <typename ReadLine>
void ReadLines(std::string_view text, LevelReadResult& result, ReadLine read) {
    size_t number = 0;
    size_t start = 0;
    // The comparison includes text.size(), so an empty text or one ending in a line feed gives a
    // last empty line, which is counted and skipped.
    while (start <= text.size()) {
        ++number;
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // Clamped so that the conversion to int can't overflow on a huge text.
        const int lineNumber = static_cast<int>(std::min<size_t>(number, INT_MAX));
        if (std::string fault = read(line, lineNumber); !fault.empty()) {
            result.stoppedAtLine = lineNumber;
            result.fault = std::move(fault);
            return;
        }
    }
    result.loaded = true;
}

std::string MissingLineWarning(LineKind kind) {
    // The result is used without a check for end, so each kind in expectedLines needs an entry in
    // keywords.
    auto keyword = std::find_if(keywords.begin(), keywords.end(), [&](const Keyword& k) { return k.kind == kind; });
    return "no \"" + std::string(keyword->word) + "\" line";
}

}  // namespace

LevelReadResult LevelTextReader::ProcessGameDataFromString(std::string_view mapText, LevelDefinition& level) {
    LevelReadResult result;
    // Lives outside the callback because the value views may point into it while a line is
    // handled.
    std::string scratch;
    int64_t gridRow = 0;
    unsigned seen = 0;
    ReadLines(mapText, result, [&](std::string_view line, int lineNumber) -> std::string {
        const Keyword* keyword = KeywordOf(line);
        // A row without codes still uses up its row of the board.
        if (keyword == nullptr) return ReadGridRow(line, gridRow++, level);
        // Set before the values are converted; a faulty line marked here does no harm, as warnings
        // are made only after a complete reading.
        seen |= Bit(keyword->kind);
        std::string_view value = ValueText(line, keyword->word, scratch);
        switch (keyword->kind) {
            case LineKind::Mode: {
                int mode = 0;
                std::string fault = ToInt(value, mode);
                if (fault.empty()) level.target = static_cast<Target>(mode);
                return fault;
            }
            case LineKind::Size: {
                std::string fault = ReadSize(value, level);
                if (fault.empty()) {
                    result.sizeLineRead = true;
                    result.sizeLine = lineNumber;
                }
                return fault;
            }
            case LineKind::Limit: {
                std::array<int, 2> limit{};
                std::string fault = ToIntsNeeded(value, limit, keyword->word);
                if (fault.empty()) {
                    level.limitType = static_cast<LIMIT>(limit[0]);
                    level.Limit = limit[1];
                }
                return fault;
            }
            case LineKind::ColorLimit: {
                // Goes straight into the field, since ToInt leaves it alone on a fault.
                std::string fault = ToInt(value, level.colorLimit);
                if (fault.empty()) result.colorLimitLine = lineNumber;
                return fault;
            }
            case LineKind::Stars: {
                std::array<int, 3> stars{};
                std::string fault = ToIntsNeeded(value, stars, keyword->word);
                if (fault.empty()) {
                    level.star1 = stars[0];
                    level.star2 = stars[1];
                    level.star3 = stars[2];
                }
                return fault;
            }
            case LineKind::CollectCount: {
                std::array<int, 4> counts{};
                size_t count = 0;
                std::string fault = ToIntsAtMost(value, counts, count, keyword->word);
                // Copies only the counts given: "COLLECT COUNT 5" sets the first slot and leaves
                // the others as they were.
                if (fault.empty()) std::copy_n(counts.begin(), count, level.ingrCountTarget.begin());
                return fault;
            }
            case LineKind::CollectItems:
                return ReadCollectItems(value, level);
        }
        return {};
    });
    // After a stop the remaining lines are unread, so nothing can be said to be missing.
    if (result.loaded) {
        for (LineKind kind : expectedLines) {
            if ((seen & Bit(kind)) == 0) result.warnings.push_back(MissingLineWarning(kind));
        }
    }
    return result;
}

// Grid rows and other keywords pass without a check, so their faults don't stop this reading. Each
// output is set as its line passes: a fault in LIMIT leaves a tar already read in place.
LevelReadResult LevelTextReader::ReadTargetAndLimit(std::string_view mapText, Target& tar, LIMIT& limitType) {
    LevelReadResult result;
    std::string scratch;
    ReadLines(mapText, result, [&](std::string_view line, int) -> std::string {
        if (line.starts_with("MODE")) {
            int mode = 0;
            std::string fault = ToInt(ValueText(line, "MODE", scratch), mode);
            if (fault.empty()) tar = static_cast<Target>(mode);
            return fault;
        }
        if (line.starts_with("LIMIT")) {
            // One value is enough here, whereas the full reader needs the limit itself as well.
            std::array<int, 1> kind{};
            std::string fault = ToIntsNeeded(ValueText(line, "LIMIT", scratch), kind, "LIMIT");
            if (fault.empty()) limitType = static_cast<LIMIT>(kind[0]);
            return fault;
        }
        return {};
    });
    return result;
}

}  // namespace sugarloop
