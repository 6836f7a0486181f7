// zr_layout: layout descriptions compile to the writer's bytes; errors fail with their place.
#include <gtest/gtest.h>

#include <functional>

#include "CcbiWriter.h"
#include "tool_run.h"

namespace test_layout_tool {

using tooltest::runTool;

namespace {

// Compiles a description; the output bytes, or "" with *errors set when the tool fails.
std::string compile(const std::string& json, tooltest::Run* run = NULL)
{
    // The input and output names are the same for each call, so a compile replaces the files of
    // the one before. Tests that look at an old output rely on this.
    const std::string in = zrtest::WriteDataFile("layouts/case.ccb.json", json);
    const std::string out = zrtest::DataFixtureDir() + "layouts/out/case.ccbi";
    tooltest::Run r = runTool(ZR_LAYOUT_TOOL, {in, out});
    // Handed over before the early return, so the caller gets the status and error text of a
    // failed run as well.
    if (run) *run = r;
    // A failed run that leaves an output file returns a marker text instead of "". Callers that
    // expect "" then fail, so the check for leftovers is built into each of them.
    if (r.status != 0) return tooltest::exists(out) ? std::string("output left behind") : std::string();
    return zrtest::ReadFileBytes(out);
}

// One description in two forms: the JSON for the tool and the calls that build the same document
// with the writer.
struct Case
{
    const char* what;
    const char* json;
    // Gets a document that already has its root node, created from rootClass. That field therefore
    // has to repeat the class of the JSON's root.
    std::function<void(ccbi::Document&)> expected; // builds the same layout with the writer
    const char* rootClass;
};

} // namespace

// The writer serves as the reference: a description is right when its bytes equal those of the
// writer's document. This covers the order of entries as well as their values, but a mistake
// inside the writer itself would not show here.
TEST(LayoutTool, CompilesToTheWritersBytes)
{
    const Case cases[] = {
        {"every property type, defaults of the optional values, extra properties",
         R"({"root": {"class": "CCLayer", "member": "m_root", "target": "root", "props": [
              ["position", "position", 1.5, -2],
              ["position", "pos2", 10, 20, 3],
              ["size", "contentSize", 960, 640],
              ["size", "s2", 0.5, 0.25, 1],
              ["point", "anchorPoint", 0.5, 0.5],
              ["pointLock", "pl", 3, 4],
              ["scaleLock", "scale", 2, 3],
              ["scaleLock", "scale2", 2, 3, 1],
              ["degrees", "rotation", 45.5],
              ["integer", "tag", -7],
              ["float", "f", 0.1],
              ["floatVar", "fv", 1.25, 0.75],
              ["check", "visible", false],
              ["spriteFrame", "displayFrame", "ui.plist", "btn.png"],
              ["spriteFrame", "normal", "", "images/a.png"],
              ["texture", "texture", "t.png"],
              ["byte", "opacity", 200],
              ["color3", "color", 1, 2, 250],
              ["color4FVar", "startColor", [1, 0.5, 0, 1], [0, 0, 0.25, 0]],
              ["flip", "flip", true, false],
              ["blendFunc", "blendFunc", 770, 771],
              ["fntFile", "fntFile", "f.fnt"],
              ["text", "string", "中文"],
              ["fontTTF", "fontName", "Helvetica"],
              ["integerLabeled", "il", 3],
              ["block", "block", "onMenu", "owner"],
              ["block", "b2", "", "none"],
              ["animation", "animation", "a.plist", "walk"],
              ["ccbFile", "ccbFile", "Part.ccbi"],
              ["string", "title|1", "OK"],
              ["blockControl", "ccControl", "onOk", "root", 32],
              ["floatScale", "fontSize", 24],
              ["floatScale", "fs2", 1.5, 1],
              ["floatXY", "skew", 0.5, -1],
              ["extra"],
              ["string", "title|1", "override"]
            ]}})",
         [](ccbi::Document& d) {
             // Start colour and variance, the two lists of the color4FVar entry. Fractions are
             // written as float literals because the tool's numbers must end up as the same
             // floats, bit for bit.
             float c[4] = {1, 0.5f, 0, 1}, v[4] = {0, 0, 0.25f, 0};
             // The calls follow the order of "props" exactly, since a swapped pair would change
             // the bytes. Where the JSON leaves out a last value, as in the first position, the
             // writer's default argument is used too, so the defaults of tool and writer have to
             // agree. extra() stands where ["extra"] does. After it "title|1" may appear a second
             // time and both entries are kept.
             d.root().member("m_root", ccbi::kDocRoot)
                 .position(1.5f, -2).position(10, 20, 3, "pos2").size("contentSize", 960, 640).size("s2", 0.5f, 0.25f, 1)
                 .point("anchorPoint", 0.5f, 0.5f).pointLock("pl", 3, 4).scaleLock("scale", 2, 3)
                 .scaleLock("scale2", 2, 3, 1).degrees("rotation", 45.5f).integer("tag", -7).floatValue("f", 0.1f)
                 .floatVar("fv", 1.25f, 0.75f).check("visible", false).spriteFrame("displayFrame", "ui.plist", "btn.png")
                 .spriteFrame("normal", "", "images/a.png").texture("texture", "t.png").byteValue("opacity", 200)
                 .color3("color", 1, 2, 250).color4FVar("startColor", c, v).flip("flip", true, false)
                 .blendFunc("blendFunc", 770, 771).fntFile("fntFile", "f.fnt").text("string", "中文")
                 .fontTTF("fontName", "Helvetica").integerLabeled("il", 3).block("block", "onMenu", ccbi::kOwner)
                 .block("b2", "", ccbi::kNoTarget).animation("animation", "a.plist", "walk")
                 .ccbFile("ccbFile", "Part.ccbi").string("title|1", "OK")
                 .blockControl("ccControl", "onOk", ccbi::kDocRoot, 32).floatScale("fontSize", 24)
                 .floatScale("fs2", 1.5f, 1).floatXY("skew", 0.5f, -1).extra().string("title|1", "override");
         },
         "CCLayer"},
        {"children, members, sequences with callbacks, sounds and chains, auto-play",
         R"({"root": {"class": "CCNode", "children": [
              {"class": "CCSprite", "member": "m_a"},
              {"class": "CCNode", "children": [{"class": "CCLabelTTF", "member": "m_b", "target": "owner"}]}
            ]},
            "sequences": [
              {"name": "Default Timeline", "duration": 1.5, "chain": "Loop",
               "callbacks": [[0.5, "onHalf", "owner"], [1.5, "onEnd", "root"], [1, "onNone", "none"], [0, "onDefault"]],
               "sounds": [[0.25, "sound/click.mp3"], [1, "sound/b.mp3", 1.5, -0.5, 0.75]]},
              {"name": "Loop", "duration": 2, "chain": "Loop"}
            ],
            "autoPlay": "Loop"})",
         [](ccbi::Document& d) {
             // The JSON gives m_a no target, so this pins the default: a member without one
             // belongs to the owner.
             d.root().child("CCSprite").member("m_a", ccbi::kOwner);
             // child() returns the new node, so the second child() here goes one level deeper.
             // Starting again from root() is what makes the two nodes siblings.
             d.root().child("CCNode").child("CCLabelTTF").member("m_b", ccbi::kOwner);
             // The JSON chains sequences by name, the writer by position from 0: "Loop" is 1. It
             // is declared after the sequence that refers to it, so the tool has to know the names
             // of all sequences before it resolves a chain. The callbacks stay in the order given
             // (0.5, 1.5, 1, 0), not sorted by time, and the one without a target goes to the
             // owner.
             d.sequence("Default Timeline", 1.5f).chain(1)
                 .callback(0.5f, "onHalf", ccbi::kOwner).callback(1.5f, "onEnd", ccbi::kDocRoot)
                 .callback(1, "onNone", ccbi::kNoTarget).callback(0, "onDefault", ccbi::kOwner)
                 .sound(0.25f, "sound/click.mp3").sound(1, "sound/b.mp3", 1.5f, -0.5f, 0.75f);
             // A sequence may chain to itself, which makes it repeat: "Loop" is at position 1 and
             // names 1 as its successor.
             d.sequence("Loop", 2).chain(1);
             d.autoPlay(1);
         },
         "CCNode"},
        {"every keyframe kind and easing, with and without options",
         R"({"root": {"class": "CCSprite", "animate": [
              {"sequence": "A", "property": "position", "type": "position",
               "keys": [[0, 1, 2], [0.5, 3, 4, "cubicIn", 2], [1, 5, 6, "bounceOut"]]},
              {"sequence": "A", "property": "scale", "type": "scaleLock", "keys": [[0, 1, 1, "elasticInOut", 0.3], [1, 2, 2, "backIn"]]},
              {"sequence": "A", "property": "skew", "type": "floatXY", "keys": [[0, 0, 0, "instant"], [1, 10, -10, "cubicInOut"]]},
              {"sequence": "A", "property": "rotation", "type": "degrees", "keys": [[0, 0, "elasticIn"], [1, 360, "elasticOut", 0.5]]},
              {"sequence": "B", "property": "opacity", "type": "byte", "keys": [[0, 255, "cubicOut"], [1, 0, "bounceIn"]]},
              {"sequence": "B", "property": "visible", "type": "check", "keys": [[0, true], [0.5, false, "bounceInOut"]]},
              {"sequence": "B", "property": "color", "type": "color3", "keys": [[0, 255, 0, 0, "backOut"], [1, 0, 0, 255, "backInOut"]]},
              {"sequence": "B", "property": "displayFrame", "type": "spriteFrame",
               "keys": [[0, "ui.plist", "a.png", "linear"], [1, "", "b.png", "instant"]]}
            ]},
            "sequences": [{"name": "A", "duration": 1}, {"name": "B", "duration": 1}]})",
         [](ccbi::Document& d) {
             // The sequences come first because animate() below refers to them by position: A is
             // 0, B is 1. In the JSON they stand after the root that uses their names, so the tool
             // has to resolve forward references here too.
             d.sequence("A", 1);
             d.sequence("B", 1);
             ccbi::Node& r = d.root();
             // Position keys carry two values, so an easing name comes as the fourth element and
             // its option as the fifth: "cubicIn" with 2. The first key names no easing and gets
             // the writer's default.
             r.animate(0, "position", ccbi::kPosition).key(0, 1, 2).key(0.5f, 3, 4, ccbi::kEaseCubicIn, 2)
                 .key(1, 5, 6, ccbi::kEaseBounceOut);
             // An elastic easing with its option and a back easing without one. The options that
             // are left out must come from the same default in the tool and in the writer.
             r.animate(0, "scale", ccbi::kScaleLock).key(0, 1, 1, ccbi::kEaseElasticInOut, 0.3f)
                 .key(1, 2, 2, ccbi::kEaseBackIn);
             r.animate(0, "skew", ccbi::kFloatXY).key(0, 0, 0, ccbi::kEaseInstant).key(1, 10, -10, ccbi::kEaseCubicInOut);
             // Properties with a single value use keyValue. The first key leaves out the option of
             // "elasticIn", the second gives 0.5, so both ways of writing an elastic easing are
             // compared.
             r.animate(0, "rotation", ccbi::kDegrees).keyValue(0, 0, ccbi::kEaseElasticIn)
                 .keyValue(1, 360, ccbi::kEaseElasticOut, 0.5f);
             r.animate(1, "opacity", ccbi::kByte).keyValue(0, 255, ccbi::kEaseCubicOut).keyValue(1, 0, ccbi::kEaseBounceIn);
             // The JSON has true and false, while the writer takes 1 and 0 for a check key.
             r.animate(1, "visible", ccbi::kCheck).keyValue(0, 1).keyValue(0.5f, 0, ccbi::kEaseBounceInOut);
             r.animate(1, "color", ccbi::kColor3).keyColor(0, 255, 0, 0, ccbi::kEaseBackOut)
                 .keyColor(1, 0, 0, 255, ccbi::kEaseBackInOut);
             // "linear" is spelled out here, while other keys leave the easing out, so both the
             // name and the default are covered.
             r.animate(1, "displayFrame", ccbi::kSpriteFrame).keyFrame(0, "ui.plist", "a.png", ccbi::kEaseLinear)
                 .keyFrame(1, "", "b.png", ccbi::kEaseInstant);
         },
         "CCSprite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ccbi::Document expected(c.rootClass);
        c.expected(expected);
        tooltest::Run run;
        const std::string bytes = compile(c.json, &run);
        // An expectation, not an assertion: when the tool fails, its error text is printed and the
        // remaining cases still run.
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(bytes, expected.byteString());
    }
}

TEST(LayoutTool, ErrorsNameTheFileAndThePlace)
{
    // The JSON is faulty in one place, and the message is the fragment of the error output that
    // names this place and the reason.
    struct Error { const char* json; const char* message; };
    // Places count from 0 and include the leading words of an entry. In ["byte", "opacity", 256]
    // the type is 0 and the name is 1, so the bad value is [2]. In the color3 case the values fill
    // 2 to 4, and [5] is the first one too many. A value that is missing has no place of its own,
    // so the entry is named instead and the absent position goes into the text: "missing value 3".
    // A key given twice in one object counts as invalid JSON, just like a trailing comma.
    const Error cases[] = {
        {R"({"root": {"class": "CCNode", "children": [{"class": "CCSprite"}, {"class": "CCSprite"},
            {"class": "CCLabelTTF", "props": [["text", "string", "x"], ["colour3", "color", 1, 2, 3]]}]}})",
         "root.children[2].props[1]: unknown type 'colour3'"},
        {R"({"root": {"class": "CCNode", "props": [["position", "position", 1]]}})",
         "root.props[0]: missing value 3 (a number)"},
        {R"({"root": {"class": "CCNode", "props": [["color3", "color", 1, 2, 3, 4]]}})",
         "root.props[0][5]: too many values for 'color3'"},
        {R"({"root": {"class": "CCNode", "props": [["byte", "opacity", 256]]}})",
         "root.props[0][2]: value 256 is out of range 0..255"},
        {R"({"root": {"class": "CCNode", "props": [["integer", "tag", 1.5]]}})",
         "root.props[0][2]: expected an integer"},
        {R"({"root": {"class": "CCNode", "props": [["check", "visible", 1]]}})",
         "root.props[0][2]: expected true or false"},
        {R"({"root": {"class": "CCNode", "props": [["block", "block", "onX", "parent"]]}})",
         "root.props[0][3]: unknown target 'parent'"},
        {R"({"root": {"class": "CCNode", "colour": 1}})", "root: unknown key 'colour'"},
        {R"({"root": {"class": "CCNode", "children": [{"class": "CCLabelTTF", "props": [["string", "string", "x"]]}]}})",
         "root.children[0].props[0]: the 'string' of a CCLabelTTF is of type 'text'"},
        {R"({"root": {"props": []}})", "root: missing 'class'"},
        {R"({"root": {"class": "CCNode", "target": "root"}})", "root.target: a target without a member"},
        {R"({"root": {"class": "CCNode", "animate": [{"sequence": "Nope", "property": "opacity", "type": "byte", "keys": []}]}})",
         "root.animate[0].sequence: no sequence named 'Nope'"},
        {R"({"root": {"class": "CCNode", "animate": [{"sequence": "A", "property": "opacity", "type": "float", "keys": []}]},
            "sequences": [{"name": "A", "duration": 1}]})",
         "root.animate[0].type: unknown keyframe type 'float'"},
        {R"({"root": {"class": "CCNode", "animate": [{"sequence": "A", "property": "opacity", "type": "byte",
            "keys": [[0, 1, "easeIn"]]}]}, "sequences": [{"name": "A", "duration": 1}]})",
         "root.animate[0].keys[0][2]: unknown easing 'easeIn'"},
        {R"({"root": {"class": "CCNode", "animate": [{"sequence": "A", "property": "opacity", "type": "byte",
            "keys": [[0, 1, "linear", 2]]}]}, "sequences": [{"name": "A", "duration": 1}]})",
         "root.animate[0].keys[0][3]: easing 'linear' takes no option"},
        {R"({"root": {"class": "CCNode"}, "sequences": [{"name": "A", "duration": 1}], "autoPlay": "B"})",
         "autoPlay: no sequence named 'B'"},
        {R"({"root": {"class": "CCNode"}, "sequences": [{"name": "A", "duration": 1, "chain": "C"}]})",
         "sequences[0].chain: no sequence named 'C'"},
        {R"({"root": {"class": "CCNode"}, "sequences": [{"name": "A", "duration": 1}, {"name": "A", "duration": 2}]})",
         "sequences[1].name: a second sequence named 'A'"},
        {R"({"root": {"class": "CCNode"}, "sequences": [{"name": "A"}]})", "sequences[0]: missing 'duration'"},
        {R"({"root": {"class": "CCNode", "props": [["size", "s", 1, 2]],}})", "not valid JSON"},
        {R"({"root": {"class": "CCNode"}, "root": {"class": "CCLayer"}})", "not valid JSON"},
    };
    for (const Error& c : cases) {
        SCOPED_TRACE(c.json);
        tooltest::Run run;
        // Two checks in one: the tool reported a failure, and no output file was there afterwards.
        // Otherwise compile() returns the bytes or its marker text.
        EXPECT_EQ(compile(c.json, &run), "") << "no output on an error";
        // The exact status sets a reported error apart from a crash, which would end with another
        // one.
        EXPECT_EQ(run.status, 1);
        // Searched for, not compared with the start of the output, so a folder in front of the
        // file name does no harm.
        EXPECT_NE(run.errors.find("case.ccb.json: "), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

TEST(LayoutTool, AFailedCompileRemovesTheOldOutput)
{
    // This compile must succeed, hence the assertion: without an output from before, the checks
    // below would prove nothing.
    ASSERT_NE(compile(R"({"root": {"class": "CCNode"}})"), "");
    // Writes to the same output path as the compile above. The old file would pass for the result
    // of this run, so the tool has to delete it, not merely refrain from writing a new one.
    EXPECT_EQ(compile(R"({"root": {"class": "CCNode", "props": [["nope", "x"]]}})"), "");
    // Looks at the file directly, so the result doesn't rest on the leftover check inside
    // compile() alone.
    EXPECT_FALSE(tooltest::exists(zrtest::DataFixtureDir() + "layouts/out/case.ccbi"));
}

}  // namespace test_layout_tool
