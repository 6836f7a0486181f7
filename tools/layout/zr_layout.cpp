// Compiles a layout description (".ccb.json", see resources/README.md) into its ".ccbi".
//
//   zr_layout IN.ccb.json OUT.ccbi
//
// Errors name the file and the place in it ("root.children[2].props[1]: unknown type
// 'colour3'") and exit with status 1; no output is left behind then.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <json/json.h>

#include "CcbiWriter.h"
#include "MakeFolders.h"

namespace {

// Carries any error in the description up to main(). The place comes first in the text, and main()
// puts the name of the input file before it.
struct Failure : std::runtime_error
{
    Failure(const std::string& where, const std::string& what) : std::runtime_error(where + ": " + what) {}
};

// Extends an error path by a list index: "root.children" and 2 give "root.children[2]".
std::string at(const std::string& path, int index)
{
    return path + "[" + std::to_string(index) + "]";
}

// ---------------------------------------------------------------- values

// The values of one property or keyframe, read in order with defaults for the optional tail.
class Values
{
public:
    // Starts reading at index first: 0 for keyframes, callbacks and sounds, 2 for properties,
    // whose first two entries are type and name. The list is kept by reference and must outlive
    // this object.
    Values(const Json::Value& list, int first, const std::string& path) : m_list(list), m_next(first), m_path(path) {}

    bool more() const { return m_next < (int)m_list.size(); }
    const Json::Value& peek() const { return m_list[m_next]; }
    // Names the value that will be read next. Callers who want it for an error message must fetch
    // it before reading that value.
    std::string here() const { return at(m_path, m_next); }

    float number()
    {
        // take() has already moved on, so here(-1) names the value just read. For index 2 of
        // "root.props[1]" m_next is now 3 and the message says "root.props[1][2]".
        const Json::Value& v = take("a number");
        if (!v.isNumeric())
            throw Failure(here(-1), "expected a number, got " + describe(v));
        return v.asFloat();
    }
    // The fallback stands in only for values missing at the end of the list. A null written in the
    // list is still a value and is refused.
    float number(float fallback) { return more() ? number() : fallback; }

    int integer(long long lo, long long hi)
    {
        const Json::Value& v = take("an integer");
        // The kind is tested first, because asking a text for a double would fail inside the JSON
        // library. A number such as 3.0 passes as an integer, 3.5 does not.
        if (!v.isNumeric() || std::floor(v.asDouble()) != v.asDouble())
            throw Failure(here(-1), "expected an integer, got " + describe(v));
        double d = v.asDouble();
        // Both limits are allowed values. Comparing as double before the cast keeps a number too
        // large for an int from reaching it.
        if (d < (double)lo || d > (double)hi)
            throw Failure(here(-1), "value " + std::to_string((long long)d) + " is out of range " +
                                        std::to_string(lo) + ".." + std::to_string(hi));
        return (int)d;
    }
    int integer(long long lo, long long hi, int fallback) { return more() ? integer(lo, hi) : fallback; }

    bool boolean()
    {
        const Json::Value& v = take("true or false");
        // Numbers do not count here, so 0 and 1 are refused as flags.
        if (v.isBool())
            return v.asBool();
        throw Failure(here(-1), "expected true or false, got " + describe(v));
    }

    std::string text()
    {
        const Json::Value& v = take("a text");
        if (!v.isString())
            throw Failure(here(-1), "expected a text, got " + describe(v));
        return v.asString();
    }

    // Takes a single entry of the outer list, which must itself be a list of exactly four numbers.
    // An error inside it gets a second index, as in "root.props[0][2][3]".
    void colour4(float out[4])
    {
        const Json::Value& v = take("[r, g, b, a]");
        if (!v.isArray() || v.size() != 4)
            throw Failure(here(-1), "expected [r, g, b, a]");
        for (int i = 0; i < 4; ++i)
        {
            if (!v[i].isNumeric())
                throw Failure(at(here(-1), i), "expected a number, got " + describe(v[i]));
            out[i] = v[i].asFloat();
        }
    }

    // To be called once the known values have been read; a surplus value then becomes an error
    // instead of being dropped.
    void done(const std::string& what) const
    {
        if (more())
            throw Failure(here(), "too many values for " + what);
    }

    // Gives the wording for "got ..." in error messages. Texts and booleans show their value,
    // while numbers, lists and objects are named by kind. It is static so that textOf() can use it
    // without a list.
    static std::string describe(const Json::Value& v)
    {
        switch (v.type())
        {
        case Json::nullValue: return "null";
        case Json::intValue:
        case Json::uintValue:
        case Json::realValue: return "a number";
        case Json::stringValue: return "'" + v.asString() + "'";
        case Json::booleanValue: return v.asBool() ? "true" : "false";
        case Json::arrayValue: return "a list";
        case Json::objectValue: return "an object";
        }
        return "a value";
    }

private:
    std::string here(int back) const { return at(m_path, m_next + back); }
    const Json::Value& take(const std::string& what)
    {
        // The number in the message is the index in the whole list, type and name included:
        // ["point", "anchorPoint", 0.5] has no y and reports "missing value 3 (a number)".
        if (!more())
            throw Failure(m_path, "missing value " + std::to_string(m_next) + " (" + what + ")");
        return m_list[m_next++];
    }

    const Json::Value& m_list;
    int m_next;
    std::string m_path;
};

int target(const std::string& name, const std::string& where, bool allowNone)
{
    if (name == "owner")
        return ccbi::kOwner;
    if (name == "root")
        return ccbi::kDocRoot;
    // With allowNone off, "none" falls through to the error below, whose text lists the names that
    // are allowed in that case.
    if (allowNone && name == "none")
        return ccbi::kNoTarget;
    throw Failure(where, "unknown target '" + name + "' (" + (allowNone ? "owner, root or none" : "owner or root") + ")");
}

int targetValue(Values& v, bool allowNone)
{
    // Taken before text() moves to the next value, so that an unknown name is reported at its own
    // index.
    std::string where = v.here();
    return target(v.text(), where, allowNone);
}

const std::map<std::string, int>& easings()
{
    static const std::map<std::string, int> table = {
        {"instant", ccbi::kEaseInstant},       {"linear", ccbi::kEaseLinear},
        {"cubicIn", ccbi::kEaseCubicIn},       {"cubicOut", ccbi::kEaseCubicOut},
        {"cubicInOut", ccbi::kEaseCubicInOut}, {"elasticIn", ccbi::kEaseElasticIn},
        {"elasticOut", ccbi::kEaseElasticOut}, {"elasticInOut", ccbi::kEaseElasticInOut},
        {"bounceIn", ccbi::kEaseBounceIn},     {"bounceOut", ccbi::kEaseBounceOut},
        {"bounceInOut", ccbi::kEaseBounceInOut}, {"backIn", ccbi::kEaseBackIn},
        {"backOut", ccbi::kEaseBackOut},       {"backInOut", ccbi::kEaseBackInOut},
    };
    return table;
}

// ---------------------------------------------------------------- objects

void onlyKeys(const Json::Value& object, const std::string& path, const std::vector<std::string>& keys)
{
    // Catches misspelt keys, which would otherwise be ignored without a word. The callers have
    // checked that the value is an object, as listing member names requires.
    for (const std::string& name : object.getMemberNames())
    {
        bool known = false;
        for (const std::string& k : keys)
            known = known || k == name;
        if (!known)
            throw Failure(path, "unknown key '" + name + "'");
    }
}

const Json::Value& listOf(const Json::Value& object, const char* key, const std::string& path)
{
    // A missing key reads as null, and null has size 0. Callers can therefore loop over the result
    // without asking whether the list was given.
    const Json::Value& v = object[key];
    if (!v.isNull() && !v.isArray())
        throw Failure(path + "." + key, "expected a list");
    return v;
}

std::string textOf(const Json::Value& object, const char* key, const std::string& path, bool required)
{
    const Json::Value& v = object[key];
    // A missing key and an explicit null are treated alike: an error if the text is required,
    // otherwise an empty string.
    if (v.isNull())
    {
        if (required)
            throw Failure(path, std::string("missing '") + key + "'");
        return std::string();
    }
    if (!v.isString())
        throw Failure(path + "." + key, "expected a text, got " + Values::describe(v));
    return v.asString();
}

// Turns one parsed description into layout bytes by driving a ccbi::Document. The first mistake
// throws a Failure and ends the run, so no half-built result is returned. Sequence names gathered
// at the start are looked up while nodes are read, so an object serves one document.
class Compiler
{
public:
    explicit Compiler(const Json::Value& doc) : m_doc(doc) {}

    std::vector<unsigned char> compile()
    {
        if (!m_doc.isObject())
            throw Failure("(top)", "expected an object");
        onlyKeys(m_doc, "(top)", {"root", "sequences", "autoPlay"});
        const Json::Value& root = m_doc["root"];
        if (!root.isObject())
            throw Failure("(top)", "missing 'root' object");
        ccbi::Document out(textOf(root, "class", "root", true));

        // Sequences come first, because autoPlay and the animations of the nodes refer to them by
        // name.
        readSequences(out);
        // isMember() lets a missing autoPlay keep the default, while a null one goes on to
        // textOf() and is refused as missing.
        if (m_doc.isMember("autoPlay"))
            out.autoPlay(sequenceId(textOf(m_doc, "autoPlay", "(top)", true), "autoPlay"));
        readNode(root, out.root(), "root");
        return out.bytes();
    }

private:
    // The position in the name list is also the id: readSequences adds one name for each sequence
    // it creates, and the document numbers them 0, 1, 2 in the same order. Giving explicit ids
    // there would break this lookup.
    int sequenceId(const std::string& name, const std::string& where) const
    {
        for (size_t i = 0; i < m_sequenceNames.size(); ++i)
        {
            if (m_sequenceNames[i] == name)
                return (int)i;
        }
        throw Failure(where, "no sequence named '" + name + "'");
    }

    void readSequences(ccbi::Document& out)
    {
        const Json::Value& list = listOf(m_doc, "sequences", "(top)");
        // Pointers stay valid while more sequences are added, since the document holds each one in
        // its own allocation. Entries line up with the JSON list because a bad entry throws and is
        // not skipped.
        std::vector<ccbi::Sequence*> made;
        for (int i = 0; i < (int)list.size(); ++i)
        {
            const std::string path = at("sequences", i);
            const Json::Value& s = list[i];
            if (!s.isObject())
                throw Failure(path, "expected an object");
            onlyKeys(s, path, {"name", "duration", "callbacks", "sounds", "chain"});
            const std::string name = textOf(s, "name", path, true);
            // Names must be unique, as sequenceId() returns the first match and a second sequence
            // of that name could not be reached.
            for (const std::string& other : m_sequenceNames)
            {
                if (other == name)
                    throw Failure(path + ".name", "a second sequence named '" + name + "'");
            }
            m_sequenceNames.push_back(name);
            if (!s["duration"].isNumeric())
                throw Failure(path, "missing 'duration' (seconds)");
            ccbi::Sequence& seq = out.sequence(name, s["duration"].asFloat());

            const Json::Value& callbacks = listOf(s, "callbacks", path);
            for (int c = 0; c < (int)callbacks.size(); ++c)
            {
                const std::string cpath = at(path + ".callbacks", c);
                if (!callbacks[c].isArray())
                    throw Failure(cpath, "expected [time, selector, target]");
                Values v(callbacks[c], 0, cpath);
                float t = v.number();
                std::string selector = v.text();
                // Without a third value the callback goes to the owner. An explicit "none" is
                // accepted as well.
                int tgt = v.more() ? targetValue(v, true) : ccbi::kOwner;
                v.done("a callback");
                seq.callback(t, selector, tgt);
            }
            const Json::Value& sounds = listOf(s, "sounds", path);
            for (int c = 0; c < (int)sounds.size(); ++c)
            {
                const std::string cpath = at(path + ".sounds", c);
                if (!sounds[c].isArray())
                    throw Failure(cpath, "expected [time, file, pitch, pan, gain]");
                Values v(sounds[c], 0, cpath);
                float t = v.number();
                std::string file = v.text();
                // Separate declarations are evaluated from left to right, which the reading order
                // needs. [0.25, "click.wav", 2] gives pitch 2, pan 0 and gain 1.
                float pitch = v.number(1), pan = v.number(0), gain = v.number(1);
                v.done("a sound");
                seq.sound(t, file, pitch, pan, gain);
            }
            made.push_back(&seq);
        }
        // Chains may name a later sequence.
        for (int i = 0; i < (int)list.size(); ++i)
        {
            // This waits for a second loop because sequenceId() knows a name only after its
            // sequence was read.
            if (list[i].isMember("chain"))
            {
                const std::string path = at("sequences", i);
                made[i]->chain(sequenceId(textOf(list[i], "chain", path, true), path + ".chain"));
            }
        }
    }

    // Fills a node that the caller has already created with its class, then creates and fills its
    // children the same way. The path grows with the depth, so an error deep in the tree names its
    // exact place.
    void readNode(const Json::Value& n, ccbi::Node& node, const std::string& path)
    {
        onlyKeys(n, path, {"class", "member", "target", "props", "children", "animate"});
        textOf(n, "class", path, true);
        if (n.isMember("member"))
        {
            // The target defaults to the owner. "none" is refused here, because the writer leaves
            // out the member name when there is no target.
            std::string tgt = n.isMember("target") ? textOf(n, "target", path, true) : "owner";
            node.member(textOf(n, "member", path, true), target(tgt, path + ".target", false));
        }
        else if (n.isMember("target"))
        {
            throw Failure(path + ".target", "a target without a member");
        }

        const Json::Value& props = listOf(n, "props", path);
        // Properties are read in list order, which matters: an ["extra"] entry changes the ones
        // after it.
        for (int i = 0; i < (int)props.size(); ++i)
            readProperty(props[i], node, n["class"].asString(), at(path + ".props", i));

        const Json::Value& animate = listOf(n, "animate", path);
        for (int i = 0; i < (int)animate.size(); ++i)
            readTimeline(animate[i], node, at(path + ".animate", i));

        const Json::Value& children = listOf(n, "children", path);
        for (int i = 0; i < (int)children.size(); ++i)
        {
            const std::string cpath = at(path + ".children", i);
            if (!children[i].isObject())
                throw Failure(cpath, "expected an object");
            // The reference from child() stays valid while the child's own subtree is built, so
            // the recursion can fill it in place.
            readNode(children[i], node.child(textOf(children[i], "class", cpath, true)), cpath);
        }
    }

    // Reads one [type, name, values...] entry and adds the matching property. The branches differ
    // in which values they take and in the ranges they allow; a wrong type, a missing value or a
    // surplus one throws.
    void readProperty(const Json::Value& p, ccbi::Node& node, const std::string& className, const std::string& path)
    {
        if (!p.isArray() || p.empty() || !p[0].isString())
            throw Failure(path, "expected [type, name, values...]");
        const std::string type = p[0].asString();
        if (type == "extra")
        {
            if (p.size() != 1)
                throw Failure(path, "[\"extra\"] takes no values");
            // Holds for the rest of this node's properties, with no entry to switch it off.
            // Children are not affected, as each new node starts with the setting off.
            node.extra(true);
            return;
        }
        if (p.size() < 2 || !p[1].isString())
            throw Failure(path, "expected [type, name, values...]");
        const std::string name = p[1].asString();
        // Reading starts at index 2, after the type and the name.
        Values v(p, 2, path);
        // The layout reader's labels take their text only as a 'text' property and skip others.
        if (name == "string" && type != "text" && (className == "CCLabelTTF" || className == "CCLabelBMFont"))
            throw Failure(path, "the 'string' of a " + className + " is of type 'text' (the layout reader ignores a '" +
                                    type + "' one)");

        if (type == "position")
        {
            // x and y go into variables first, since C++ does not fix the order in which the
            // arguments of a call are evaluated. At most one read may stay inside the call; the
            // other branches follow the same rule. ["position", "position", 100, 50] gives x 100,
            // y 50 and position type 0.
            float x = v.number(), y = v.number();
            node.position(x, y, v.integer(0, 1 << 20, 0), name);
        }
        else if (type == "size")
        {
            float w = v.number(), h = v.number();
            node.size(name, w, h, v.integer(0, 1 << 20, 0));
        }
        else if (type == "point" || type == "pointLock" || type == "floatXY")
        {
            float x = v.number(), y = v.number();
            // The three types take the same two numbers and differ only in the type code that the
            // node method stores.
            if (type == "point")
                node.point(name, x, y);
            else if (type == "pointLock")
                node.pointLock(name, x, y);
            else
                node.floatXY(name, x, y);
        }
        else if (type == "scaleLock")
        {
            float x = v.number(), y = v.number();
            node.scaleLock(name, x, y, v.integer(0, 1 << 20, 0));
        }
        else if (type == "degrees")
            node.degrees(name, v.number());
        else if (type == "float")
            node.floatValue(name, v.number());
        else if (type == "floatScale")
        {
            float f = v.number();
            node.floatScale(name, f, v.integer(0, 1 << 20, 0));
        }
        else if (type == "floatVar")
        {
            float f = v.number();
            node.floatVar(name, f, v.number());
        }
        else if (type == "integer")
            node.integer(name, v.integer(INT32_MIN / 2, INT32_MAX / 2));
        else if (type == "integerLabeled")
            node.integerLabeled(name, v.integer(INT32_MIN / 2, INT32_MAX / 2));
        else if (type == "byte")
            node.byteValue(name, (unsigned char)v.integer(0, 255));
        else if (type == "check")
            node.check(name, v.boolean());
        else if (type == "spriteFrame")
        {
            std::string sheet = v.text();
            node.spriteFrame(name, sheet, v.text());
        }
        else if (type == "texture")
            node.texture(name, v.text());
        else if (type == "fntFile")
            node.fntFile(name, v.text());
        else if (type == "fontTTF")
            node.fontTTF(name, v.text());
        else if (type == "text")
            node.text(name, v.text());
        else if (type == "string")
            node.string(name, v.text());
        else if (type == "ccbFile")
            node.ccbFile(name, v.text());
        else if (type == "color3")
        {
            // The range check comes before the narrowing casts, so 256 is reported and does not
            // wrap to 0.
            int r = v.integer(0, 255), g = v.integer(0, 255), b = v.integer(0, 255);
            node.color3(name, (unsigned char)r, (unsigned char)g, (unsigned char)b);
        }
        else if (type == "color4FVar")
        {
            float colour[4], variance[4];
            // Base colour first, then the variance, each as a nested list of four: [1, 0, 0, 1],
            // [0, 0, 0, 0].
            v.colour4(colour);
            v.colour4(variance);
            node.color4FVar(name, colour, variance);
        }
        else if (type == "flip")
        {
            bool x = v.boolean();
            node.flip(name, x, v.boolean());
        }
        else if (type == "blendFunc")
        {
            int src = v.integer(0, 0xFFFF);
            node.blendFunc(name, src, v.integer(0, 0xFFFF));
        }
        else if (type == "block")
        {
            std::string selector = v.text();
            node.block(name, selector, targetValue(v, true));
        }
        else if (type == "blockControl")
        {
            std::string selector = v.text();
            int tgt = targetValue(v, true);
            // The lower limit of 0 matters, because the event mask is written with the unsigned
            // code.
            node.blockControl(name, selector, tgt, v.integer(0, 0x7FFFFFFF));
        }
        else if (type == "animation")
        {
            std::string file = v.text();
            node.animation(name, file, v.text());
        }
        else
            throw Failure(path, "unknown type '" + type + "'");
        // Reached from every branch that accepted the type. The property is already in the node by
        // then, but a throw here discards the whole document.
        v.done("'" + type + "'");
    }

    // Reads the keyframes of one property in one sequence. Each key is read by the type of the
    // timeline, then given its optional easing and option, and passed to the Timeline method that
    // fits. A missing keys list leaves a timeline with no keys.
    void readTimeline(const Json::Value& a, ccbi::Node& node, const std::string& path)
    {
        if (!a.isObject())
            throw Failure(path, "expected an object");
        onlyKeys(a, path, {"sequence", "property", "type", "keys"});
        const int seq = sequenceId(textOf(a, "sequence", path, true), path + ".sequence");
        const std::string prop = textOf(a, "property", path, true);
        const std::string type = textOf(a, "type", path, true);
        // Only these types can be animated. A type added here also needs a case in the reading
        // switch below, or its values would be left unread.
        static const std::map<std::string, int> kinds = {
            {"position", ccbi::kPosition}, {"scaleLock", ccbi::kScaleLock}, {"floatXY", ccbi::kFloatXY},
            {"degrees", ccbi::kDegrees},   {"byte", ccbi::kByte},           {"check", ccbi::kCheck},
            {"color3", ccbi::kColor3},     {"spriteFrame", ccbi::kSpriteFrame},
        };
        std::map<std::string, int>::const_iterator kind = kinds.find(type);
        if (kind == kinds.end())
            throw Failure(path + ".type", "unknown keyframe type '" + type + "'");
        // Two entries for the same sequence and property share one timeline, and the keys of the
        // second follow those of the first. The reference is used up before the next call to
        // animate() on this node.
        ccbi::Timeline& timeline = node.animate(seq, prop, kind->second);

        const Json::Value& keys = listOf(a, "keys", path);
        for (int i = 0; i < (int)keys.size(); ++i)
        {
            const std::string kpath = at(path + ".keys", i);
            if (!keys[i].isArray())
                throw Failure(kpath, "expected [time, values..., easing, option]");
            Values v(keys[i], 0, kpath);
            const float t = v.number();
            std::vector<float> numbers;
            std::string sheet, file;
            // Puts the values into numbers, or into sheet and file for a sprite frame. How many
            // numbers are stored decides later which Timeline method is called.
            switch (kind->second)
            {
            case ccbi::kPosition:
            case ccbi::kScaleLock:
            case ccbi::kFloatXY:
                numbers.push_back(v.number());
                numbers.push_back(v.number());
                break;
            case ccbi::kDegrees: numbers.push_back(v.number()); break;
            case ccbi::kByte: numbers.push_back((float)v.integer(0, 255)); break;
            case ccbi::kCheck: numbers.push_back(v.boolean() ? 1.0f : 0.0f); break;
            case ccbi::kColor3:
                for (int c = 0; c < 3; ++c)
                    numbers.push_back((float)v.integer(0, 255));
                break;
            case ccbi::kSpriteFrame:
                sheet = v.text();
                file = v.text();
                break;
            }
            int easing = ccbi::kEaseLinear;
            float option = 0;
            // What is left after the values is the tail. [0.5, 200, 50, "cubicIn", 2] for a
            // position gives time 0.5, the numbers 200 and 50, the cubicIn easing and option 2.
            if (v.more())
            {
                const std::string where = v.here();
                const std::string name = v.text();
                std::map<std::string, int>::const_iterator e = easings().find(name);
                if (e == easings().end())
                    throw Failure(where, "unknown easing '" + name + "'");
                easing = e->second;
                if (v.more())
                {
                    // The same range as easingHasOption() in the writer, which leaves the option
                    // out for other curves. Change the two together, or an option given here would
                    // be lost without an error.
                    if (easing < ccbi::kEaseCubicIn || easing > ccbi::kEaseElasticInOut)
                        throw Failure(v.here(), "easing '" + name + "' takes no option");
                    option = v.number();
                }
            }
            v.done("a '" + type + "' keyframe");

            switch (kind->second)
            {
            case ccbi::kColor3:
                // The numbers were checked as 0 to 255, and a float holds such integers exactly,
                // so the casts give back the same bytes.
                timeline.keyColor(t, (unsigned char)numbers[0], (unsigned char)numbers[1], (unsigned char)numbers[2],
                                  easing, option);
                break;
            case ccbi::kSpriteFrame: timeline.keyFrame(t, sheet, file, easing, option); break;
            default:
                // Two numbers mean a pair such as position or scale. A single one goes to
                // keyValue(), which turns it back into a byte or a flag according to the
                // timeline's type.
                if (numbers.size() == 2)
                    timeline.key(t, numbers[0], numbers[1], easing, option);
                else
                    timeline.keyValue(t, numbers[0], easing, option);
            }
        }
    }

    // A reference, so the parsed document must live as long as the compiler.
    const Json::Value& m_doc;
    // Filled by readSequences; the index of a name is the id of its sequence.
    std::vector<std::string> m_sequenceNames;
};


} // namespace

int main(int argc, char** argv)
{
    // Wrong usage exits with 2, which a calling script can tell from the 1 used for a failed
    // compile.
    if (argc != 3)
    {
        fprintf(stderr, "usage: zr_layout IN.ccb.json OUT.ccbi\n");
        return 2;
    }
    const std::string in = argv[1], out = argv[2];
    // The old output goes first, so that a failed run cannot leave a stale layout that looks like
    // a fresh one. The result is ignored because there may be no old file.
    std::remove(out.c_str());

    std::ifstream file(in.c_str(), std::ios::binary);
    if (!file)
    {
        fprintf(stderr, "%s: cannot read the file\n", in.c_str());
        return 1;
    }
    Json::CharReaderBuilder builder;
    // Strict mode refuses comments, duplicate keys and text after the end. Without it a repeated
    // key would silently replace the earlier one.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    Json::Value doc;
    std::string errors;
    if (!Json::parseFromStream(builder, file, &doc, &errors))
    {
        fprintf(stderr, "%s: not valid JSON:\n%s", in.c_str(), errors.c_str());
        return 1;
    }

    std::vector<unsigned char> bytes;
    try
    {
        // The whole layout is built in memory before any output is opened, so an error in the
        // description leaves nothing on disk.
        bytes = Compiler(doc).compile();
    }
    catch (const Failure& failure)
    {
        fprintf(stderr, "%s: %s\n", in.c_str(), failure.what());
        return 1;
    }

    // Written beside the target under another name and renamed when complete, so the output path
    // does not show a half-written file. The same folder keeps the rename within one file system.
    const std::string temp = out + ".tmp";
    // A null f stands for both failures, a folder that could not be made and a file that could not
    // be opened; the next line then skips the write.
    FILE* f = zr::makeParentFolders(out) ? std::fopen(temp.c_str(), "wb") : NULL;
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is called before ok is looked at, so the file is closed after a failed write too, and
    // an error while flushing counts as a failure.
    if (f)
        ok = std::fclose(f) == 0 && ok;
    // The rename is tried only after a complete write. If either fails, the temporary file is
    // removed; that call does no harm if it was not created.
    if (!ok || std::rename(temp.c_str(), out.c_str()) != 0)
    {
        std::remove(temp.c_str());
        fprintf(stderr, "%s: cannot write %s\n", in.c_str(), out.c_str());
        return 1;
    }
    return 0;
}
