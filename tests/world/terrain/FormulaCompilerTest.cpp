/*
 * Compiles small height formulas and checks both the numbers they produce and the errors they
 * raise. The fixture supplies named height maps through a lookup, a log for missing names, and
 * five sample points on a 1000 m circle. Compile turns lines into a program and Run evaluates it
 * at those points, giving one value for each. Text errors are expected while compiling, but
 * reading a mask that no earlier line created fails only when the program runs. The last tests
 * check that programs own their data and that one run leaves nothing for the next.
 */
#include "src/world/terrain/FormulaCompiler.h"

#include "src/world/terrain/FormulaProgram.h"
#include "src/world/terrain/HeightMap.h"

#include "src/foundation/logging/StringLog.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using Lines = std::vector<std::string>;
using Values = std::vector<double>;

HeightMap Map(std::vector<float> points) {
    HeightMap map;
    map.points = std::move(points);
    return map;
}

// Height maps by name, as the solar-system loader keeps them, and a run over five points of a planet with
// a circumference of 1000 m.
class FormulaCompilerTest : public ::testing::Test {
protected:
    FormulaProgram Compile(const Lines& lines) { return FormulaCompiler::Compile(lines, log, lookup); }
    Values Run(const Lines& lines) { return Compile(lines).Run(points, 1000.0); }

    std::map<std::string, HeightMap> maps{
        {"Flat1", Map({1.0f, 1.0f})},
        {"Ramp", Map({0.0f, 10.0f})},  // 10 times the fraction of the way through each repeat
        {"Tri", Map({0.0f, 1.0f, 0.0f})},
        {"Curve", Map({0.0f, 4.0f, 8.0f})},
    };
    // Returns a pointer into the fixture's map, or null for an unknown name, which the compiler
    // logs and treats as a flat zero map.
    HeightMapLookup lookup = [this](const std::string& name) -> const HeightMap* {
        const auto found = maps.find(name);
        return found == maps.end() ? nullptr : &found->second;
    };
    // Fractions of the circumference: at 1000 m they lie at 0, 125, 250, 500 and 750 m. Being
    // exact in binary, they allow results to be compared without tolerance.
    Values points{0.0, 0.125, 0.25, 0.5, 0.75};
    StringLog log;
};

TEST_F(FormulaCompilerTest, ProgramsGiveOutput) {
    struct Case {
        const char* what;
        Lines lines;
        Values expected;
        std::string log;
    };
    // Ramp with width 500 and factor 2 sees the points at 0, 0.25, 0.5, 0 and 0.5 of a repeat, so
    // it gives 0, 5, 10, 0, 10. Tri over 1000 m gives 0, 0.25, 0.5, 1, 0.5. As an argument, Curve
    // wraps the 1 to its start and yields 0, while ApplyCurve clamps it and yields 8.
    const Case cases[] = {
        {"Add to OUTPUT", {"OUTPUT = Add(100)"}, {100, 100, 100, 100, 100}, ""},
        {"nothing written to OUTPUT", {"Add(100)"}, {0, 0, 0, 0, 0}, ""},
        {"names are case-sensitive", {"output = Add(1)"}, {0, 0, 0, 0, 0}, ""},
        {"minus is ignored", {"OUTPUT = Add(-5)"}, {5, 5, 5, 5, 5}, ""},
        {"a leading dot is ignored", {"OUTPUT = Add(.5)"}, {5, 5, 5, 5, 5}, ""},
        {"decimals and exponents",
         {"OUTPUT = Add( 0.5 )", "Add(1e2)"},
         {100.5, 100.5, 100.5, 100.5, 100.5},
         ""},
        {"comments and empty lines", {"// OUTPUT = Add(7)", "", "OUTPUT = Add(1)"}, {1, 1, 1, 1, 1}, ""},
        {"a comment must start the line", {"  // OUTPUT = Add(7)"}, {7, 7, 7, 7, 7}, ""},
        {"lines without a target work on the last variable",
         {"a = Add(1)", "OUTPUT = Add(2)", "Add(3)"},
         {5, 5, 5, 5, 5},
         ""},
        {"a later assignment moves away from OUTPUT",
         {"OUTPUT = Add(2)", "a = Add(1)", "Add(3)"},
         {2, 2, 2, 2, 2},
         ""},
        {"Multiply", {"OUTPUT = Add(3)", "Multiply(4)"}, {12, 12, 12, 12, 12}, ""},
        {"AddHeightMap repeats every width", {"OUTPUT = AddHeightMap(Ramp, 500, 2)"}, {0, 5, 10, 0, 10}, ""},
        {"a curve on the samples wraps too",
         {"OUTPUT = AddHeightMap(Tri, 1000, 3, Curve)"},
         {0, 6, 12, 0, 12},
         ""},
        {"null is no curve", {"OUTPUT = AddHeightMap(Ramp, 500, 2, null)"}, {0, 5, 10, 0, 10}, ""},
        {"a mask multiplies the height map",
         {"m = Add(5)", "OUTPUT = AddHeightMap(Ramp, 500, 2, null, m)"},
         {0, 25, 50, 0, 50},
         ""},
        {"names may hold spaces; arguments are trimmed",
         {"my mask = Add(2)", "OUTPUT = AddHeightMap(Flat1, 10, 1, null,  my mask )"},
         {2, 2, 2, 2, 2},
         ""},
        {"a variable may mask its own line",
         {"m = AddHeightMap(Flat1, 10, 1, null, m)", "OUTPUT = Add(1)"},
         {1, 1, 1, 1, 1},
         ""},
        {"ApplyCurve clamps",
         {"OUTPUT = AddHeightMap(Tri, 1000, 1)", "ApplyCurve(Curve)"},
         {0, 2, 4, 8, 4},
         ""},
        {"ClampMinMax", {"OUTPUT = AddHeightMap(Ramp, 500, 2)", "ClampMinMax(2, 8)"}, {2, 5, 8, 2, 8}, ""},
        {"a missing map is flat zero",
         {"OUTPUT = AddHeightMap(Nope, 100, 5)", "Add(1)"},
         {1, 1, 1, 1, 1},
         "ERROR: Cant find heightmap: Nope\n"},
        {"a missing curve is flat zero",
         {"OUTPUT = AddHeightMap(Flat1, 100, 5, Gone)", "ApplyCurve(Gone)", "Add(1)"},
         {1, 1, 1, 1, 1},
         "ERROR: Cant find heightmap: Gone\nERROR: Cant find heightmap: Gone\n"},
        {"an unclosed call is dropped", {"OUTPUT = Add(1)", "Add(2"}, {1, 1, 1, 1, 1}, ""},
    };
    for (const Case& c : cases) {
        // The log belongs to the fixture and collects text, so it is renewed here to keep one
        // case's messages out of the next comparison.
        log = StringLog();
        EXPECT_EQ(Run(c.lines), c.expected) << c.what;
        EXPECT_EQ(log.Text(), c.log) << c.what;
    }
}

TEST_F(FormulaCompilerTest, ErrorsTellWhere) {
    struct Case {
        Lines lines;
        std::string message;
    };
    // Positions are line and column, both counted from 1, and comment and empty lines count too.
    // In the first case the bracket is column 13 and the second dot is column 17. Errors about an
    // argument's type or number point at the closing bracket, as in Add(ten), where the bracket is
    // at 17.
    const Case cases[] = {
        {{"OUTPUT = Add(1.2.3)"}, "[1:17]: Already found dot in number"},
        {{"// note", "", "OUTPUT = Add(1..)"}, "[3:16]: Already found dot in number"},
        // Columns count UTF-16 units: one for "ö", two for a character outside the basic plane.
        {{"H\xC3\xB6he = Add(1.2.3)"}, "[1:15]: Already found dot in number"},
        {{"\xF0\x9D\x94\xA5 = Add(1.2.3)"}, "[1:13]: Already found dot in number"},
        {{"x = y = Add(1)"}, "Cannot assign again!"},
        {{"(1)"}, "[1:1]: Expected name!"},
        {{"OUTPUT = Add(Add(1))"}, "[1:17]: Close open function first!"},
        {{"OUTPUT = Add((1))"}, "[1:14]: Close open function first!"},
        {{"OUTPUT = AddHeightMap (Ramp, 10, 1)"}, "Function AddHeightMap  not found!"},
        {{"OUTPUT = Sine(1)"}, "Function Sine not found!"},
        {{"OUTPUT = add(1)"}, "Function add not found!"},
        {{"OUTPUT = Add(ten)"}, "[1:17]: Add: argument 1 must be a number"},
        {{"OUTPUT = AddHeightMap(5, 10, 1)"}, "[1:31]: AddHeightMap: argument 1 must be a name"},
        {{"OUTPUT = AddHeightMap(Ramp, 10, 1, 3)"}, "[1:37]: AddHeightMap: argument 4 must be a name"},
        {{"OUTPUT = ClampMinMax(1)"}, "[1:23]: ClampMinMax needs 2 arguments, found 1"},
        {{"OUTPUT = Add()"}, "[1:14]: Add needs 1 arguments, found 0"},
        {{"OUTPUT = Add(5x)"}, "[1:16]: Cannot read number: 5x"},
    };
    for (const Case& c : cases) {
        // Caught by hand because the message is compared, not just the exception type. ADD_FAILURE
        // does not stop the test, so the remaining cases still run.
        try {
            Compile(c.lines);
            ADD_FAILURE() << "compiled: " << c.lines.back();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.lines.back();
        }
    }
}

TEST_F(FormulaCompilerTest, ProgramsKeepTheirOwnMapsAndRunOnAnyBatch) {
    const FormulaProgram program = Compile({"OUTPUT = AddHeightMap(Ramp, 500, 2)", "Add(1)"});
    maps.clear();  // the loader's maps may go; the program copied what it uses
    // The earlier ramp values 0, 5, 10, 0, 10 plus one. The single-point and empty batches below
    // show that the result takes its size from the points given.
    EXPECT_EQ(program.Run(points, 1000.0), (Values{1, 6, 11, 1, 11}));
    EXPECT_EQ(program.Run(Values{0.125}, 1000.0), (Values{6}));
    EXPECT_EQ(program.Run(Values{}, 1000.0), (Values{}));
    // A program with no lines gives zero at each point. The round brackets matter: Values(5, 0.0)
    // is five zeros, while braces would make the two values 5 and 0.
    EXPECT_EQ(FormulaProgram().Run(points, 1000.0), (Values(5, 0.0)));
}

// Runs on one thread share their working arrays: nothing one run assigned, or left when it failed, shows in
// the next, whatever its variables and batch size.
TEST_F(FormulaCompilerTest, EachRunStartsFromNothing) {
    // The mask is 1 everywhere, so the result equals the unmasked ramp, and a value left over from
    // another run would show as a different number.
    const FormulaProgram assigns = Compile({"later = Add(1)", "OUTPUT = AddHeightMap(Ramp, 500, 2, null, later)"});
    // The same two lines in the opposite order: the mask is read before this run has created it,
    // even though an earlier run on this thread had a variable of that name.
    const FormulaProgram readsFirst =
        Compile({"OUTPUT = AddHeightMap(Ramp, 500, 2, null, later)", "later = Add(1)"});
    const FormulaProgram adds = Compile({"OUTPUT = Add(1)"});
    EXPECT_EQ(assigns.Run(points, 1000.0), (Values{0, 5, 10, 0, 10}));
    EXPECT_EQ(adds.Run(Values{0.5}, 1000.0), (Values{1}));  // not added to the last run's "later"
    EXPECT_EQ(assigns.Run(points, 1000.0), (Values{0, 5, 10, 0, 10}));
    EXPECT_THROW(readsFirst.Run(points, 1000.0), std::runtime_error);  // the last run's OUTPUT is no mask
    // Runs straight after a failed run, to show that the abandoned arrays do not leak into the
    // result.
    EXPECT_EQ(adds.Run(points, 1000.0), (Values(5, 1.0)));
    // Filled with -1 so that an element left unwritten, or added to instead of replaced, would
    // show. The vector is already as long as the points.
    Values out(5, -1.0);
    assigns.Run(points, 1000.0, out);
    EXPECT_EQ(out, (Values{0, 5, 10, 0, 10}));
    // Even an empty program must overwrite the caller's values, here those of the run before, with
    // zeros.
    FormulaProgram().Run(points, 1000.0, out);
    EXPECT_EQ(out, (Values(5, 0.0)));
}

// The program decides the order of its lines, so a mask read before any line created it is the run's
// failure, not the compile's; a mask assigned on its own line or before it works.
TEST_F(FormulaCompilerTest, MaskReadBeforeItsAssignmentFailsTheRun) {
    struct Case {
        std::vector<std::string> lines;
        // Tells only whether Run succeeds; each case is expected to compile. In the last case
        // OUTPUT may mask itself because the line above has already created it.
        bool runs;
    };
    const Case cases[] = {
        {{"OUTPUT = AddHeightMap(Ramp, 500, 2, null, later)", "later = Add(1)"}, false},
        {{"OUTPUT = AddHeightMap(Ramp, 500, 2, null, never)"}, false},
        {{"later = Add(1)", "OUTPUT = AddHeightMap(Ramp, 500, 2, null, later)"}, true},
        {{"OUTPUT = Add(1)", "OUTPUT = AddHeightMap(Ramp, 500, 2, null, OUTPUT)"}, true},
    };
    for (const Case& c : cases) {
        // Optional, because the program is assigned inside the no-throw check and used after it.
        // If compiling throws, it stays empty and the case is skipped instead of read.
        std::optional<FormulaProgram> program;
        EXPECT_NO_THROW(program = Compile(c.lines)) << c.lines.front();
        if (!program) continue;
        if (c.runs)
            EXPECT_NO_THROW(program->Run(points, 1000.0)) << c.lines.front();
        else
            EXPECT_THROW(program->Run(points, 1000.0), std::runtime_error) << c.lines.front();
    }
}

}  // namespace
}  // namespace Tavo
