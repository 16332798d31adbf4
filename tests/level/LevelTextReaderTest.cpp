/*
 * Pins down how level text becomes a LevelDefinition, including its tolerance for odd input and
 * the exact wording of its faults. Tables of cases run the full reader twice over: once for texts
 * that load and once for texts that stop, and both compare a picture of the whole definition with
 * an expected copy. A further table covers the shorter reading for the map icon. Single tests add
 * random, huge and shipped texts, and the last group runs the command-line tool on files in a
 * temporary folder. Reading works on top of the values already in the definition, so the starting
 * state matters throughout.
 */
#include "level/LevelTextReader.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ToolRun.h"

namespace sugarloop {
namespace {

using Change = std::function<void(LevelDefinition&)>;

// A picture of every field, so that a failed comparison names the field that differs.
std::string Describe(const LevelDefinition& level) {
    std::ostringstream out;
    // Enums are printed as numbers because the reader can store values without a name, such as
    // limit type -1.
    out << "target " << static_cast<int>(level.target) << "\nsize " << level.maxCols << "/" << level.maxRows
        << "\nlimit " << static_cast<int>(level.limitType) << "/" << level.Limit << "\ncolorLimit "
        << level.colorLimit << "\nstars " << level.star1 << "/" << level.star2 << "/" << level.star3
        << "\ningrCountTarget";
    for (int count : level.ingrCountTarget) out << " " << count;
    out << "\ncollectItems";
    for (CollectItems item : level.collectItems) out << " " << static_cast<int>(item);
    out << "\ningrTarget";
    for (Ingredients kind : level.ingrTarget) out << " " << static_cast<int>(kind);
    out << "\ncells " << level.levelSquaresFile.size();
    for (size_t i = 0; i < level.levelSquaresFile.size(); ++i) {
        const SquareBlocks& cell = level.levelSquaresFile[i];
        // Starts a new line at each board row, so a difference shows up at its place on the board;
        // the check on maxCols avoids a remainder by zero.
        if (level.maxCols > 0 && i % static_cast<size_t>(level.maxCols) == 0) out << "\n";
        // Block and obstacle stand side by side as in the level text: block 1 with obstacle 3
        // prints as 13.
        out << " " << static_cast<int>(cell.block) << static_cast<int>(cell.obstacle);
    }
    return out.str();
}

// Cells are stored row by row, so column 1 of row 8 on a board 9 wide is index 1 + 8 * 9 = 73. The
// index uses the current maxCols, so Resize has to come first. A cell outside the board makes at()
// throw instead of writing elsewhere.
void SetCell(LevelDefinition& level, int col, int row, int block, int obstacle) {
    level.levelSquaresFile.at(static_cast<size_t>(col + row * level.maxCols)) = {static_cast<SquareTypes>(block),
                                                                                  static_cast<SquareTypes>(obstacle)};
}

void Resize(LevelDefinition& level, int cols, int rows) {
    level.maxCols = cols;
    level.maxRows = rows;
    // Replaces the old cells altogether, as a SIZE line does. The new ones equal code 10, so a
    // case sets only the cells that differ from it.
    level.levelSquaresFile.assign(static_cast<size_t>(cols * rows), SquareBlocks{});
}

const Change unchanged = [](LevelDefinition&) {};

// The first digit of a code is the block and the second the obstacle. The unusual codes are in the
// first and last rows, so both ends of the board are checked; the rows between are plain 10.
constexpr const char* completeLevel =
    "MODE 1\n"
    "SIZE 9/9\n"
    "LIMIT 1/60\n"
    "COLOR LIMIT 4\n"
    "STARS 100/200/300\n"
    "COLLECT COUNT 12/8\n"
    "COLLECT ITEMS 2/5\n"
    "00 11 20 13 14 24 50 16 17\n"
    "10 10 10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10 10 10\n"
    "89 98 10 10 10 10 10 10 00\n";

// There is no Resize here because a fresh definition already has a 9/9 board of code 10. Only the
// cells that differ from that are set.
void ExpectCompleteLevel(LevelDefinition& level) {
    level.target = Target::COLLECT;
    level.limitType = LIMIT::TIME;
    level.Limit = 60;
    level.colorLimit = 4;
    level.star1 = 100;
    level.star2 = 200;
    level.star3 = 300;
    // The line gives two counts, and the remaining slots stay 0.
    level.ingrCountTarget = {12, 8, 0, 0};
    level.collectItems = {CollectItems::Item2, CollectItems::Item5, CollectItems::None, CollectItems::None};
    const int row0[9][2] = {{0, 0}, {1, 1}, {2, 0}, {1, 3}, {1, 4}, {2, 4}, {5, 0}, {1, 6}, {1, 7}};
    for (int col = 0; col < 9; ++col) SetCell(level, col, 0, row0[col][0], row0[col][1]);
    // Code 89 becomes block 8 and obstacle 9, and 98 the reverse, so swapped digits would be
    // noticed.
    SetCell(level, 0, 8, 8, 9);
    SetCell(level, 1, 8, 9, 8);
    SetCell(level, 8, 8, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// Texts that read to the end.

struct ReadCase {
    const char* name;
    std::string text;
    // Applied to a copy of the starting values, so it names only what the text changes.
    Change expect;
    Change start = unchanged;  // the values left by the previous level
};

class LevelTextReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LevelTextReads, ReadsToTheEndWithTheseValues) {
    const ReadCase& c = GetParam();
    LevelDefinition level;
    c.start(level);
    // Copied after the start values are set and before the read. A field that the text does not
    // mention must therefore keep its starting value, or the final comparison fails.
    LevelDefinition expected = level;
    c.expect(expected);

    LevelReadResult result = LevelTextReader::ProcessGameDataFromString(c.text, level);

    EXPECT_TRUE(result.loaded) << result.fault;
    EXPECT_EQ(result.stoppedAtLine, std::nullopt);
    EXPECT_EQ(result.fault, "");
    // Looking for the keyword is enough here because every text in this table reads to its end, so
    // a SIZE line in it was also applied.
    EXPECT_EQ(result.sizeLineRead, c.text.find("SIZE ") != std::string::npos);
    EXPECT_EQ(Describe(level), Describe(expected));
}

// Besides plain levels, the table fixes the tolerant side of the format: blanks, signs, missing
// lines, repeated lines and rows of the wrong length. The last case goes from the smallest board
// to the largest, 64/64, within one text.
INSTANTIATE_TEST_SUITE_P(
    LevelTextReader, LevelTextReads,
    ::testing::Values(
        ReadCase{"CompleteLevelWithEveryCellCode", completeLevel, ExpectCompleteLevel},
        ReadCase{"EightColumnsNineRows", "SIZE 8/9\n10 10 10 10 10 10 10 10\n20 10 10 10 10 10 10 10\n",
                 [](LevelDefinition& l) {
                     // Columns come before rows in SIZE. The second grid line starts at index 8,
                     // which is column 0 of row 1.
                     Resize(l, 8, 9);
                     SetCell(l, 0, 1, 2, 0);
                 }},
        ReadCase{"CollectGoalPairsCountsWithColours", "MODE 1\nCOLLECT COUNT 10/15\nCOLLECT ITEMS 1/3\n",
                 [](LevelDefinition& l) {
                     l.target = Target::COLLECT;
                     // Counts and items pair up by slot: 10 of Item1 and 15 of Item3.
                     l.ingrCountTarget = {10, 15, 0, 0};
                     l.collectItems = {CollectItems::Item1, CollectItems::Item3, CollectItems::None,
                                       CollectItems::None};
                 }},
        ReadCase{"IngredientGoalFillsIngredientSlots", "MODE 2\nCOLLECT COUNT 2/1\nCOLLECT ITEMS 1/2\n",
                 [](LevelDefinition& l) {
                     l.target = Target::INGREDIENT;
                     l.ingrCountTarget = {2, 1, 0, 0};
                     // The goal decides where COLLECT ITEMS goes. Under an ingredient goal the
                     // numbers fill ingrTarget, and collectItems stays as it was.
                     l.ingrTarget = {Ingredients::Ingredient1, Ingredients::Ingredient2};
                 }},
        ReadCase{"CollectItemsBeforeModeStoresNothingAfterScoreGoal", "COLLECT ITEMS 1/3\nMODE 1\n",
                 [](LevelDefinition& l) { l.target = Target::COLLECT; }},
        ReadCase{"CollectItemsBeforeModeFollowsPreviousLevelsGoal", "COLLECT ITEMS 2/4\nMODE 3\n",
                 [](LevelDefinition& l) {
                     // COLLECT ITEMS comes before MODE, so it is read under the goal left by the
                     // previous level, here COLLECT. The later MODE 3 changes the goal but does
                     // not clear the items already stored.
                     l.target = Target::BLOCKS;
                     l.collectItems = {CollectItems::Item2, CollectItems::Item4, CollectItems::None,
                                       CollectItems::None};
                 },
                 [](LevelDefinition& l) { l.target = Target::COLLECT; }},
        ReadCase{"BlocksGoalIgnoresAnyNumberOfCollectItems", "MODE 3\nCOLLECT ITEMS 1/2/3/4/5/6\n",
                 [](LevelDefinition& l) { l.target = Target::BLOCKS; }},
        ReadCase{"SeveralBlanksSeparateTwoCodes", "SIZE 3/2\n  20   50\n",
                 [](LevelDefinition& l) {
                     // A run of blanks counts as one separator and leading blanks are skipped, so
                     // 50 lands in column 1 and not further right.
                     Resize(l, 3, 2);
                     SetCell(l, 0, 0, 2, 0);
                     SetCell(l, 1, 0, 5, 0);
                 }},
        ReadCase{"LineOfBlanksUsesUpARow", "SIZE 3/3\n20 20 20\n   \n50 50 50\n",
                 [](LevelDefinition& l) {
                     // A line that holds only blanks still counts as a grid row. Row 1 keeps its
                     // default cells and the 50s go to row 2.
                     Resize(l, 3, 3);
                     for (int col = 0; col < 3; ++col) {
                         SetCell(l, col, 0, 2, 0);
                         SetCell(l, col, 2, 5, 0);
                     }
                 }},
        ReadCase{"EmptyLinesAreSkipped", "\n\nSIZE 3/3\n\n20 20 20\n\n\n50 50 50\n\n",
                 [](LevelDefinition& l) {
                     // An empty line, unlike a line of blanks, takes no row, so the 50s follow
                     // directly in row 1.
                     Resize(l, 3, 3);
                     for (int col = 0; col < 3; ++col) {
                         SetCell(l, col, 0, 2, 0);
                         SetCell(l, col, 1, 5, 0);
                     }
                 }},
        ReadCase{"CharactersAfterTheSecondAreIgnored", "SIZE 3/1\n111 2045 13x\n",
                 [](LevelDefinition& l) {
                     // Only the first two characters of a code count: 111 reads as 11, 2045 as 20
                     // and 13x as 13.
                     Resize(l, 3, 1);
                     SetCell(l, 0, 0, 1, 1);
                     SetCell(l, 1, 0, 2, 0);
                     SetCell(l, 2, 0, 1, 3);
                 }},
        ReadCase{"LongRowRunsOnIntoTheNextRow", "SIZE 3/3\n20 20 20 50 50\n13\n",
                 [](LevelDefinition& l) {
                     // The fourth and fifth codes run on to positions 3 and 4, the start of row 1.
                     // The next grid line also begins at row 1, so its 13 replaces the first 50
                     // and the second 50 stays.
                     Resize(l, 3, 3);
                     for (int col = 0; col < 3; ++col) SetCell(l, col, 0, 2, 0);
                     SetCell(l, 0, 1, 1, 3);
                     SetCell(l, 1, 1, 5, 0);
                 }},
        ReadCase{"LaterSizeLineStartsAFreshBoardButNotAFreshRowCount", "SIZE 3/3\n20 20 20\nSIZE 2/2\n50\n",
                 [](LevelDefinition& l) {
                     // The second SIZE line drops the 20s but does not reset the count of grid
                     // lines. One line was read before it, so 50 goes to row 1 of the new board.
                     Resize(l, 2, 2);
                     SetCell(l, 0, 1, 5, 0);
                 }},
        ReadCase{"GridRowsBeforeSizeWriteTheDefaultBoard", "20 13\nMODE 3\n",
                 [](LevelDefinition& l) {
                     // Without a SIZE line the codes go to the board the definition already has.
                     l.target = Target::BLOCKS;
                     SetCell(l, 0, 0, 2, 0);
                     SetCell(l, 1, 0, 1, 3);
                 }},
        ReadCase{"MissingLinesKeepThePreviousLevelsValues", "SIZE 2/2\n10 10\n10 10\n",
                 [](LevelDefinition& l) { Resize(l, 2, 2); },
                 [](LevelDefinition& l) {
                     // These values stand for the previous level. Only the board may change, since
                     // the text has nothing but a SIZE line and cells.
                     l.target = Target::INGREDIENT;
                     l.limitType = LIMIT::TIME;
                     l.Limit = 45;
                     l.colorLimit = 6;
                     l.star1 = 1;
                     l.star2 = 2;
                     l.star3 = 3;
                     l.ingrCountTarget = {4, 0, 0, 0};
                 }},
        ReadCase{"SignsBlanksEmptyPartsAndExtraValues",
                 "MODE  +2 \nLIMIT -1 / 7\nSTARS 1//2/3/99\nCOLOR LIMIT 007\nCOLLECT COUNT /5/\n",
                 [](LevelDefinition& l) {
                     // Blanks around a number and a leading plus are accepted. Empty parts between
                     // slashes are dropped, so 1//2/3/99 gives 1, 2 and 3 with the 99 left over,
                     // and /5/ puts 5 in the first slot.
                     l.target = Target::INGREDIENT;
                     // The limit type is stored as read, even when the enum has no such value.
                     l.limitType = static_cast<LIMIT>(-1);
                     l.Limit = 7;
                     l.star1 = 1;
                     l.star2 = 2;
                     l.star3 = 3;
                     l.colorLimit = 7;
                     l.ingrCountTarget = {5, 0, 0, 0};
                 }},
        ReadCase{"IntExtremes", "STARS -2147483648/2147483647/-0\n",
                 [](LevelDefinition& l) {
                     // Written as a subtraction because 2147483648 does not fit an int, so a minus
                     // sign before it would negate a wider type.
                     l.star1 = -2147483647 - 1;
                     l.star2 = 2147483647;
                 }},
        ReadCase{"KeywordIsCutOutWhereverItOccurs", "STARS 10/STARS20/30STARS\nMODEMODE 3\n",
                 [](LevelDefinition& l) {
                     // Every occurrence of the keyword is removed before the values are split, so
                     // STARS20 becomes 20 and 30STARS becomes 30. In the same way MODEMODE 3
                     // leaves just 3.
                     l.star1 = 10;
                     l.star2 = 20;
                     l.star3 = 30;
                     l.target = Target::BLOCKS;
                 }},
        ReadCase{"LargestAndSmallestBoards", "SIZE 1/1\n50\nSIZE 64/64\n",
                 [](LevelDefinition& l) { Resize(l, 64, 64); }}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Texts that stop early. Every text is followed by a line that would set the stars, to show that
// nothing after the fault is read.

struct FaultCase {
    const char* name;
    std::string text;
    int line;
    std::string fault;
    Change before = unchanged;  // what the lines before the faulty one set
    // GridRowWithoutAnyBoard needs this to clear the cells, because a fresh definition has a board
    // that would accept the row.
    Change start = unchanged;
};

class LevelTextFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LevelTextFaults, StopsAtTheFaultyLineKeepingTheLinesBefore) {
    const FaultCase& c = GetParam();
    LevelDefinition level;
    c.start(level);
    LevelDefinition expected = level;
    c.before(expected);

    // If reading went on past the fault, the stars would become 7, 8 and 9 and the comparison at
    // the end would show it.
    LevelReadResult result = LevelTextReader::ProcessGameDataFromString(c.text + "\nSTARS 7/8/9\n", level);

    EXPECT_FALSE(result.loaded);
    EXPECT_EQ(result.stoppedAtLine, c.line);
    EXPECT_EQ(result.fault, c.fault);
    // Missing-line warnings belong to a complete read; after a stop, the lines further down may
    // well hold what seems to be missing.
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(Describe(level), Describe(expected));
}

// A faulty line stores nothing, not even its good part: STARS 1/x/3 leaves the first star value
// alone, and 20 2x does not write the 20. That is why the expected changes name only earlier
// lines. A part made of blanks, as in SIZE 9/ /9, is a fault, although an empty part is skipped.
// BinaryBytes passes its length of 14 because the text holds a zero byte, which would otherwise
// end the string early.
INSTANTIATE_TEST_SUITE_P(
    LevelTextReader, LevelTextFaults,
    ::testing::Values(
        FaultCase{"ModeNotANumber", "LIMIT 1/40\n\nMODE x", 3, "not a number: 'x'",
                  [](LevelDefinition& l) {
                      l.limitType = LIMIT::TIME;
                      l.Limit = 40;
                  }},
        FaultCase{"ModeWithoutValue", "MODE", 1, "not a number: ''"},
        FaultCase{"ModeWithTwoValues", "MODE 1 2", 1, "not a number: '1 2'"},
        FaultCase{"PlusThenMinus", "COLOR LIMIT +-3", 1, "not a number: '+-3'"},
        FaultCase{"NumberAboveInt", "COLOR LIMIT 5\nCOLOR LIMIT 2147483648", 2, "number out of range: '2147483648'",
                  [](LevelDefinition& l) { l.colorLimit = 5; }},
        FaultCase{"NumberBelowInt", "LIMIT 0/-2147483649", 1, "number out of range: '-2147483649'"},
        FaultCase{"SizeWithOneValue", "MODE 2\nSIZE 8", 2, "too few values: SIZE needs 2",
                  [](LevelDefinition& l) { l.target = Target::INGREDIENT; }},
        FaultCase{"LimitWithOneValue", "LIMIT 1", 1, "too few values: LIMIT needs 2"},
        FaultCase{"StarsWithTwoValues", "STARS 1/2", 1, "too few values: STARS needs 3"},
        FaultCase{"StarsWithAWord", "STARS 1/x/3", 1, "not a number: 'x'"},
        FaultCase{"SizePartOfBlanks", "SIZE 9/ /9", 1, "not a number: ' '"},
        FaultCase{"SizeTooWide", "SIZE 65/9", 1, "board size out of range: 65/9 (each 1 to 64)"},
        FaultCase{"SizeWithoutColumns", "SIZE 0/9", 1, "board size out of range: 0/9 (each 1 to 64)"},
        FaultCase{"SizeNegative", "SIZE 9/-1", 1, "board size out of range: 9/-1 (each 1 to 64)"},
        FaultCase{"SizeEnormous", "SIZE 2000000000/2000000000", 1,
                  "board size out of range: 2000000000/2000000000 (each 1 to 64)"},
        FaultCase{"FiveCollectCounts", "COLLECT COUNT 1/2/3/4/5", 1,
                  "too many collect values: COLLECT COUNT holds at most 4"},
        FaultCase{"FiveCollectItems", "MODE 1\nCOLLECT ITEMS 1/2/3/4/5", 2,
                  "too many collect values: COLLECT ITEMS for a COLLECT goal holds at most 4",
                  [](LevelDefinition& l) { l.target = Target::COLLECT; }},
        FaultCase{"ThreeIngredients", "MODE 2\nCOLLECT ITEMS 1/2/1", 2,
                  "too many collect values: COLLECT ITEMS for an INGREDIENT goal holds at most 2",
                  [](LevelDefinition& l) { l.target = Target::INGREDIENT; }},
        FaultCase{"CollectItemsOfAScoreGoalStillNumbers", "COLLECT ITEMS 1/y", 1, "not a number: 'y'"},
        FaultCase{"OneCharacterCode", "SIZE 3/3\n20 2 20", 2, "cell code of one character: '2'",
                  [](LevelDefinition& l) { Resize(l, 3, 3); }},
        FaultCase{"CodeWithALetter", "SIZE 3/3\n20 2x", 2, "cell code not two digits: '2x'",
                  [](LevelDefinition& l) { Resize(l, 3, 3); }},
        FaultCase{"KeywordsAreCaseSensitive", "mode 1", 1, "cell code not two digits: 'mode'"},
        FaultCase{"SizeNeedsItsBlank", "SIZE\t9/9", 1, "cell code not two digits: 'SIZE\\t9/9'"},
        FaultCase{"RowBelowTheBoard", "SIZE 2/2\n10 10\n10 10\n10", 4, "grid beyond the board: position 4 of 4 cells",
                  [](LevelDefinition& l) { Resize(l, 2, 2); }},
        FaultCase{"LastRowTooLong", "SIZE 2/2\n10 10\n20 20 20", 3, "grid beyond the board: position 4 of 4 cells",
                  [](LevelDefinition& l) { Resize(l, 2, 2); }},
        FaultCase{"EmptyLineInACrLfFile", "SIZE 2/2\r\n20 20\r\n\r\n20 20\r\n", 3, "cell code of one character: '\\r'",
                  [](LevelDefinition& l) {
                      Resize(l, 2, 2);
                      SetCell(l, 0, 0, 2, 0);
                      SetCell(l, 1, 0, 2, 0);
                  }},
        FaultCase{"GridRowWithoutAnyBoard", "MODE 1\n10", 2, "grid row before \"SIZE \"",
                  [](LevelDefinition& l) { l.target = Target::COLLECT; },
                  [](LevelDefinition& l) { l.levelSquaresFile.clear(); }},
        FaultCase{"BinaryBytes", std::string("SIZE 2/2\n1\0 \x01\xff", 14), 2, "cell code not two digits: '1\\x00'",
                  [](LevelDefinition& l) { Resize(l, 2, 2); }},
        FaultCase{"LongGarbageIsQuotedShort", std::string(5000, '\x80'), 1,
                  "cell code not two digits: '" + [] {
                      // The limit of 24 counts the bytes of the text and not the characters shown:
                      // each byte is written as four characters, so the quotation is 96 characters
                      // long before the dots.
                      std::string shown;
                      for (int i = 0; i < 24; ++i) shown += "\\x80";
                      return shown;
                  }() + "...'"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Works for this level because it has no empty lines; a carriage return after a number or a full
// code is harmless.
TEST(LevelTextReader, CrLfFileReadsLikeLineFeedFile) {
    std::string crlf;
    for (char c : std::string(completeLevel)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    LevelDefinition fromLf;
    LevelDefinition fromCrLf;
    LevelTextReader::ProcessGameDataFromString(completeLevel, fromLf);
    LevelReadResult result = LevelTextReader::ProcessGameDataFromString(crlf, fromCrLf);
    EXPECT_TRUE(result.loaded) << result.fault;
    EXPECT_EQ(Describe(fromCrLf), Describe(fromLf));
}

TEST(LevelTextReader, WarnsAboutEachMissingLineOnlyWhenReadToTheEnd) {
    LevelDefinition level;
    EXPECT_TRUE(LevelTextReader::ProcessGameDataFromString(completeLevel, level).warnings.empty());
    // The definition still holds all values of the complete level, yet warnings appear: they
    // depend on the lines in the text and not on the stored values. They come in a fixed order.
    EXPECT_EQ(LevelTextReader::ProcessGameDataFromString("SIZE 2/2\nCOLOR LIMIT 3\n", level).warnings,
              (std::vector<std::string>{"no \"MODE\" line", "no \"LIMIT\" line", "no \"STARS\" line"}));
    // An empty text counts as read to the end. The two COLLECT lines are not in the list, so
    // leaving them out gives no warning.
    EXPECT_EQ(LevelTextReader::ProcessGameDataFromString("", level).warnings,
              (std::vector<std::string>{"no \"MODE\" line", "no \"SIZE\" line", "no \"LIMIT\" line",
                                        "no \"COLOR LIMIT\" line", "no \"STARS\" line"}));
    EXPECT_TRUE(LevelTextReader::ProcessGameDataFromString("MODE x\n", level).warnings.empty());
}

TEST(LevelTextReader, SizeLineReadReportsAnAppliedSizeLineEvenWhenALaterLineFails) {
    LevelDefinition level;
    LevelReadResult applied = LevelTextReader::ProcessGameDataFromString("SIZE 3/3\nMODE x\n", level);
    EXPECT_TRUE(applied.sizeLineRead);
    EXPECT_FALSE(applied.loaded);
    LevelReadResult refused = LevelTextReader::ProcessGameDataFromString("SIZE 99/3\n", level);
    EXPECT_FALSE(refused.sizeLineRead);
    // Still the 3/3 board of the first text, since a refused SIZE line leaves the cells alone.
    EXPECT_EQ(level.levelSquaresFile.size(), 9u);
}

// Random texts built from pieces of the format, read one after the other into one definition as
// the game does: whatever they hold, the board stays consistent and a fault names a real line.
TEST(LevelTextReader, RandomTextsKeepTheBoardConsistent) {
    // The pieces include whole keywords and numbers at the limits, so that many texts get past the
    // first check. Plain random bytes would mostly stop at once as bad cell codes.
    const std::vector<std::string> pieces = {
        "MODE ", "SIZE ", "LIMIT ", "COLOR LIMIT ", "STARS ", "COLLECT COUNT ", "COLLECT ITEMS ", "/", " ", "  ",
        "\n", "\r\n", "1", "2", "3", "9", "0", "10", "13", "50", "-", "+", "64", "65", "99999999999", "x",
        std::string(1, '\0'), "\xff"};
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20240611);
    // Declared outside the loop on purpose: each text starts from the board and goal the earlier
    // ones left behind.
    LevelDefinition level;
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        int length = std::uniform_int_distribution<int>(0, 60)(random);
        for (int i = 0; i < length; ++i) {
            text += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
        }
        // A text without a line feed is one line, and each line feed adds another, so this is the
        // highest line number a fault may name.
        int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        // Adds the text to any failure below, with control bytes escaped so that it can be copied
        // into a case of its own.
        SCOPED_TRACE(::testing::PrintToString(text));

        LevelReadResult result = LevelTextReader::ProcessGameDataFromString(text, level);
        // The cell index is worked out from maxCols, so a cell count that disagreed with the two
        // sizes would let rows land in wrong places.
        ASSERT_EQ(level.levelSquaresFile.size(), static_cast<size_t>(level.maxCols * level.maxRows));
        ASSERT_TRUE(level.maxCols >= 1 && level.maxCols <= 64 && level.maxRows >= 1 && level.maxRows <= 64);
        ASSERT_EQ(result.loaded, !result.stoppedAtLine.has_value());
        ASSERT_EQ(result.loaded, result.fault.empty());
        // The fallback of 1 lies within both bounds, so rounds that loaded pass these two checks
        // without a branch.
        ASSERT_GE(result.stoppedAtLine.value_or(1), 1);
        ASSERT_LE(result.stoppedAtLine.value_or(1), lines);

        Target tar = Target::SCORE;
        LIMIT limitType = LIMIT::MOVES;
        // The icon reading gets the same text but starts from fixed values, as it keeps its
        // results in two variables of its own.
        LevelReadResult icon = LevelTextReader::ReadTargetAndLimit(text, tar, limitType);
        ASSERT_EQ(icon.loaded, !icon.stoppedAtLine.has_value());
        ASSERT_GE(icon.stoppedAtLine.value_or(1), 1);
        ASSERT_LE(icon.stoppedAtLine.value_or(1), lines);
    }
}

TEST(LevelTextReader, HugeLinesFailWithoutWritingOutsideTheBoard) {
    std::string longRow = "SIZE 2/2\n";
    // All codes stand on one line. On a board of 4 cells the first one that does not fit is at
    // position 4.
    for (int i = 0; i < 200000; ++i) longRow += "20 ";
    LevelDefinition level;
    LevelReadResult result = LevelTextReader::ProcessGameDataFromString(longRow, level);
    EXPECT_EQ(result.stoppedAtLine, 2);
    EXPECT_EQ(result.fault, "grid beyond the board: position 4 of 4 cells");
    // The first four codes would have fitted, but the row is checked as a whole before any cell is
    // written.
    EXPECT_EQ(level.levelSquaresFile, std::vector<SquareBlocks>(4));

    // About a million digits: the value must be refused as out of range without overflowing, and
    // the message must quote only the first 24 of them.
    result = LevelTextReader::ProcessGameDataFromString("MODE " + std::string(1 << 20, '7'), level);
    EXPECT_EQ(result.stoppedAtLine, 1);
    EXPECT_EQ(result.fault, "number out of range: '" + std::string(24, '7') + "...'");
}

TEST(LevelTextReader, ShippedLevelsReadCompletely) {
    const std::filesystem::path dir = std::filesystem::path(SUGARLOOP_RESOURCE_DIR) / "levels";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".txt") continue;
        ++files;
        // Binary mode hands over line ends as they are in the file, which matters because carriage
        // returns affect the reading.
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A new definition for each file keeps the result independent of the folder order, which
        // the standard leaves open.
        LevelDefinition level;
        LevelReadResult result = LevelTextReader::ProcessGameDataFromString(text, level);
        EXPECT_TRUE(result.loaded) << entry.path() << ":" << result.stoppedAtLine.value_or(0) << ": " << result.fault;
        // Shipped levels must carry all five settings lines, since a missing one would leave the
        // previous level's value in force.
        EXPECT_TRUE(result.warnings.empty()) << entry.path() << ": " << ::testing::PrintToString(result.warnings);
    }
    // Without this check an empty folder would pass, because the loop would test nothing.
    EXPECT_GT(files, 0) << "no level files in " << dir;
}

// ---------------------------------------------------------------------------------------------
// The map icon's reading: only "MODE" and "LIMIT" lines count.

struct IconCase {
    const char* name;
    std::string text;
    Target tar;
    LIMIT limitType;
    // The default nullopt means that the text is expected to be read to its end.
    std::optional<int> stoppedAtLine = std::nullopt;
    // Lets a case show that a text without a LIMIT line keeps the value the caller passed in.
    LIMIT startLimit = LIMIT::MOVES;
};

class MapIconReads : public ::testing::TestWithParam<IconCase> {};

// The goal starts as SCORE in every case, so an expected SCORE means that no MODE line took
// effect.
TEST_P(MapIconReads, SetsGoalAndLimitKind) {
    const IconCase& c = GetParam();
    Target tar = Target::SCORE;
    LIMIT limitType = c.startLimit;
    LevelReadResult result = LevelTextReader::ReadTargetAndLimit(c.text, tar, limitType);
    EXPECT_EQ(tar, c.tar);
    EXPECT_EQ(limitType, c.limitType);
    EXPECT_EQ(result.stoppedAtLine, c.stoppedAtLine) << result.fault;
    EXPECT_EQ(result.loaded, !c.stoppedAtLine.has_value());
}

// SIZE x, foo and STARS 1 would each stop the full reader but are passed over here, and LIMIT 1 is
// enough without its second value. Values that are present must still be numbers: LIMIT 1/x stops
// and leaves the limit type unset. COLOR LIMIT does not match, as the keyword has to start the
// line. What was read before a stop is kept, and later lines have no effect.
INSTANTIATE_TEST_SUITE_P(
    LevelTextReader, MapIconReads,
    ::testing::Values(IconCase{"CompleteLevel", completeLevel, Target::COLLECT, LIMIT::TIME},
                    IconCase{"NoLimitLineKeepsMoves", "MODE 3\nSIZE 2/2\n", Target::BLOCKS, LIMIT::MOVES},
                    IconCase{"NoLimitLineKeepsWhatItHad", "MODE 2\n", Target::INGREDIENT, LIMIT::TIME,
                             std::nullopt, LIMIT::TIME},
                    IconCase{"ColorLimitIsNotALimitLine", "COLOR LIMIT 1\n", Target::SCORE, LIMIT::MOVES},
                    IconCase{"GridAndOtherLinesAreNotRead", "SIZE x\nfoo\nSTARS 1\nMODE 2\nLIMIT 1\n",
                             Target::INGREDIENT, LIMIT::TIME},
                    IconCase{"MalformedModeStops", "LIMIT 1/5\nMODE x\nLIMIT 0/5\n", Target::SCORE, LIMIT::TIME,
                             2},
                    IconCase{"LimitWithoutValuesStops", "MODE 1\nLIMIT\nMODE 3\n", Target::COLLECT, LIMIT::MOVES,
                             2},
                    IconCase{"LimitWithAWordStops", "\nLIMIT 1/x\n", Target::SCORE, LIMIT::MOVES, 2}),
    [](const ::testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The sugarloop-levels tool, run as a designer would.

using sugarloop::testing::ToolRun;

class LevelsTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) / ("sugarloop-levels-" + std::to_string(getpid()));
        // Clears what an earlier process with the same id may have left, which would change the
        // file counts.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "levels");
        Write("levels/1.txt", "MODE 3\nSIZE 2/2\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 1/2/3\n20 13\n00 50\n");
        // Has neither STARS nor grid rows; only the missing STARS line gives a warning.
        Write("levels/2.txt", "MODE 0\nSIZE 2/2\nLIMIT 0/20\nCOLOR LIMIT 4\n");
        Write("levels/10.txt", "MODE 0\nSIZE 2/2\n\nMODE x\n");
        // Must not be counted, because a folder check takes only *.txt files.
        Write("levels/notes.md", "not a level");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode writes the bytes unchanged, and the temporary stream closes the file before the
    // tool starts.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    ToolRun Run(const std::string& args) const { return ToolRun::Of("sugarloop-levels", args, dir); }

    std::filesystem::path dir;
};

TEST_F(LevelsTool, CheckNamesFaultsAndWarningsInLevelOrder) {
    ToolRun run = Run("check '" + Path("levels") + "'");
    EXPECT_EQ(run.status, 1) << run.err;
    // Level 2 comes before level 10, so files are ordered by number; ordering by name would put
    // 10.txt first. A file without faults or warnings, like 1.txt, prints nothing but is counted.
    EXPECT_EQ(run.out, Path("levels/2.txt") + ": warning: no \"STARS\" line\n" + Path("levels/10.txt") +
                           ":4: not a number: 'x'\n3 files checked: 1 failed, 1 with warnings\n");
}

TEST_F(LevelsTool, CheckPassesGoodFiles) {
    ToolRun run = Run("check '" + Path("levels/1.txt") + "' '" + Path("levels/2.txt") + "'");
    // Warnings alone do not make the check fail.
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, Path("levels/2.txt") + ": warning: no \"STARS\" line\n" +
                           "2 files checked: 0 failed, 1 with warnings\n");
}

TEST_F(LevelsTool, CheckFailsOnMissingFileAndEmptyFolder) {
    std::filesystem::create_directories(dir / "empty");
    ToolRun run = Run("check '" + Path("missing.txt") + "' '" + Path("empty") + "'");
    EXPECT_EQ(run.status, 1);
    // The folder without levels counts as a failure but not as a checked file, which gives 1
    // checked and 2 failed. The missing file counts as both.
    EXPECT_EQ(run.out, Path("missing.txt") + ": cannot read the file: No such file or directory\n" + Path("empty") +
                           ": no *.txt level files in this folder\n1 file checked: 2 failed, 0 with warnings\n");
}

TEST_F(LevelsTool, DumpPrintsWhatTheReaderRead) {
    ToolRun run = Run("dump '" + Path("levels/1.txt") + "'");
    // Ends the test before the parse, which would throw on empty output and hide the tool's own
    // message.
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json level = nlohmann::json::parse(run.out);
    // Compared as parsed JSON, so key order and spacing are free. Cells are listed row by row as
    // block and obstacle: 20 13 and 00 50 become [2, 0], [1, 3], [0, 0], [5, 0].
    EXPECT_EQ(level, nlohmann::json::parse(R"({
        "target": 3, "maxCols": 2, "maxRows": 2, "limitType": 0, "Limit": 20, "colorLimit": 4,
        "star1": 1, "star2": 2, "star3": 3, "ingrCountTarget": [0, 0, 0, 0], "collectItems": [0, 0, 0, 0],
        "ingrTarget": [0, 0], "levelSquaresFile": [[2, 0], [1, 3], [0, 0], [5, 0]],
        "levelLoaded": true, "stoppedAtLine": null})"));
}

TEST_F(LevelsTool, DumpOfAFaultyFileShowsWhereItStopped) {
    ToolRun run = Run("dump '" + Path("levels/10.txt") + "'");
    // The status reports the fault, but the definition is still printed with everything read up to
    // the stop.
    EXPECT_EQ(run.status, 1);
    nlohmann::json level = nlohmann::json::parse(run.out);
    EXPECT_EQ(level["levelLoaded"], false);
    EXPECT_EQ(level["stoppedAtLine"], 4);
    EXPECT_EQ(level["maxCols"], 2);
    // No LIMIT line was read, so this is the value a fresh definition starts with.
    EXPECT_EQ(level["Limit"], 30);
    // The fault goes to the error stream, which leaves the normal output as pure JSON.
    EXPECT_EQ(run.err, Path("levels/10.txt") + ":4: not a number: 'x'\n");
}

TEST_F(LevelsTool, BadArgumentsPrintUsage) {
    // Covers no command, too few and too many files, and an unknown command.
    for (const char* args : {"", "dump", "dump a b", "check", "verify x"}) {
        SCOPED_TRACE(args);
        ToolRun run = Run(args);
        // Wrong usage has its own status, so a script can tell it from status 1 for a faulty
        // level.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: sugarloop-levels check FILE|DIR..."), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace sugarloop
