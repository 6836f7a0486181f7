#ifndef ZR_TOOLS_CCBI_WRITER_H
#define ZR_TOOLS_CCBI_WRITER_H

// CcbiWriter: builds ".ccbi" layout bytes (format version 5, the one the layout reader takes)
// from a short C++ description; used by the layout compiler zr_layout and by tests.
//
//   ccbi::Document doc("CCLayer");                    // the root node's class
//   ccbi::Node& root = doc.root();
//   root.size("contentSize", 480, 320)
//       .member("m_root", ccbi::kOwner);              // bound through the owner's assigner
//   ccbi::Node& btn = root.child("CCControlButton")
//       .member("m_btn", ccbi::kOwner)
//       .position(100, 50)
//       .string("title|1", "OK")
//       .blockControl("ccControl", "onOk:", ccbi::kOwner, 1 << 5);
//   root.child("CCMenu").child("CCMenuItemImage").block("block", "onMenu:", ccbi::kOwner);
//   ccbi::Sequence& seq = doc.sequence("Default Timeline", 1.0f);   // id 0
//   seq.callback(0.5f, "onHalf", ccbi::kOwner).sound(0.25f, "click.wav");
//   doc.autoPlay(seq.id());
//   btn.animate(seq.id(), "position", ccbi::kPosition)
//       .key(0, 100, 50).key(1.0f, 200, 50, ccbi::kEaseCubicIn, 2.0f);
//   std::vector<unsigned char> bytes = doc.bytes();   // then CCData / readNodeGraphFromData
//   doc.writeTo(dir + "/screen.ccbi");                 // or a file, e.g. for sub-files
//   zrtest::WriteDataFile("ccbfiles/gui_x.ccbi", doc.byteString()); // where a screen reads it
//
// Every property type of the format has a method (position ... floatXY, named after the type);
// `prop(type, name, ...)`-level control is given by `raw`. `extra()` makes the properties that
// follow "extra" ones (those a CCBFile node may override on its sub-file root) and
// `platform(p)` sets their platform byte. Floats are written in the shortest exact form
// (0, 1, -1, 0.5, integer, full) unless Document::fullFloats(true).
// Methods return the node itself, except child() (the new child) and animate() (the timeline
// of that property).

#include <memory>
#include <string>
#include <vector>

namespace ccbi {

enum Target { kNoTarget = 0, kDocRoot = 1, kOwner = 2 };

enum PropType {
    kPosition = 0, kSize, kPoint, kPointLock, kScaleLock, kDegrees, kInteger, kFloat,
    kFloatVar, kCheck, kSpriteFrame, kTexture, kByte, kColor3, kColor4FVar, kFlip,
    kBlendmode, kFntFile, kText, kFontTTF, kIntegerLabeled, kBlock, kAnimation, kCCBFile,
    kString, kBlockCCControl, kFloatScale, kFloatXY
};

enum Easing {
    kEaseInstant = 0, kEaseLinear, kEaseCubicIn, kEaseCubicOut, kEaseCubicInOut,
    kEaseElasticIn, kEaseElasticOut, kEaseElasticInOut, kEaseBounceIn, kEaseBounceOut,
    kEaseBounceInOut, kEaseBackIn, kEaseBackOut, kEaseBackInOut
};

enum Platform { kPlatformAll = 0, kPlatformIOS = 1, kPlatformMac = 2 };

/** Primitive encodings of the format (also usable on their own). */
class Encoder {
public:
    Encoder& uint(int n);         // Elias-gamma of n+1, byte aligned
    Encoder& sint(int n);         // Elias-gamma of the zig-zag value, byte aligned
    Encoder& flt(float f, bool full = false);
    Encoder& byte(unsigned char b);
    Encoder& boolean(bool b);
    Encoder& utf8(const std::string& s); // 2-byte big-endian length + bytes (string cache)
    Encoder& raw(const std::vector<unsigned char>& bytes);
    const std::vector<unsigned char>& bytes() const { return m_bytes; }
private:
    void gamma(unsigned long long v);
    std::vector<unsigned char> m_bytes;
};

/** One item of a property or keyframe payload. */
struct Atom {
    enum Kind { UInt, SInt, Float, Byte, Bool, String, Raw } kind;
    long long i;
    float f;
    std::string s;
    std::vector<unsigned char> raw;
};

class Document;
class Node;
namespace detail { class BodyWriter; }
struct NodeAccess { static void write(detail::BodyWriter& w, const Node& n); };

/** The keyframes of one animated property of a node in one sequence. */
class Timeline {
public:
    Timeline(const std::string& name, int type) : m_name(name), m_type(type) {}
    // x, y for position (0), scale (4) and skew (27)
    Timeline& key(float t, float x, float y, int easing = kEaseLinear, float opt = 0);
    // one value: degrees (5) as a float, byte (12) and check (9) as 0/1
    Timeline& keyValue(float t, float v, int easing = kEaseLinear, float opt = 0);
    Timeline& keyColor(float t, unsigned char r, unsigned char g, unsigned char b, int easing = kEaseLinear, float opt = 0);
    Timeline& keyFrame(float t, const std::string& sheet, const std::string& file, int easing = kEaseLinear, float opt = 0);

    struct Key { float t; int easing; float opt; std::vector<Atom> value; };
    const std::string& name() const { return m_name; }
    int type() const { return m_type; }
    const std::vector<Key>& keys() const { return m_keys; }
private:
    Timeline& add(float t, int easing, float opt, std::vector<Atom> value);
    std::string m_name;
    int m_type;
    std::vector<Key> m_keys;
};

class Node {
public:
    explicit Node(const std::string& className, Node* parent = 0) : m_class(className), m_parent(parent) {}

    /** Adds a child of the class and returns it. */
    Node& child(const std::string& className);
    Node& parent() { return m_parent ? *m_parent : *this; }

    Node& member(const std::string& name, int target = kOwner);
    Node& jsController(const std::string& name);

    Node& extra(bool on = true) { m_extra = on; return *this; }
    Node& platform(int p) { m_platform = p; return *this; }

    // One method per property type (codes 0..27).
    Node& position(float x, float y, int posType = 0, const std::string& name = "position");
    Node& size(const std::string& name, float w, float h, int sizeType = 0);
    Node& point(const std::string& name, float x, float y);
    Node& pointLock(const std::string& name, float x, float y);
    Node& scaleLock(const std::string& name, float x, float y, int scaleType = 0);
    Node& degrees(const std::string& name, float v);
    Node& integer(const std::string& name, int v);
    Node& floatValue(const std::string& name, float v);
    Node& floatVar(const std::string& name, float v, float var);
    Node& check(const std::string& name, bool v);
    Node& spriteFrame(const std::string& name, const std::string& sheet, const std::string& file);
    Node& texture(const std::string& name, const std::string& file);
    Node& byteValue(const std::string& name, unsigned char v);
    Node& color3(const std::string& name, unsigned char r, unsigned char g, unsigned char b);
    Node& color4FVar(const std::string& name, const float color[4], const float var[4]);
    Node& flip(const std::string& name, bool x, bool y);
    Node& blendFunc(const std::string& name, int src, int dst);
    Node& fntFile(const std::string& name, const std::string& file);
    Node& text(const std::string& name, const std::string& s);
    Node& fontTTF(const std::string& name, const std::string& font);
    Node& integerLabeled(const std::string& name, int v);
    Node& block(const std::string& name, const std::string& selector, int target);
    Node& animation(const std::string& name, const std::string& file, const std::string& anim);
    Node& ccbFile(const std::string& name, const std::string& file);
    Node& string(const std::string& name, const std::string& s);
    Node& blockControl(const std::string& name, const std::string& selector, int target, int events);
    Node& floatScale(const std::string& name, float v, int scaleType = 0);
    Node& floatXY(const std::string& name, float x, float y);
    /** A property of any type code with the given payload (for malformed-data tests). */
    Node& raw(int type, const std::string& name, const std::vector<Atom>& payload);

    /** The timeline of a property of this node in a sequence (created on first use). */
    Timeline& animate(int sequenceId, const std::string& prop, int type);

    // Shorthands
    Node& tag(int t) { return integer("tag", t); }
    Node& contentSize(float w, float h, int sizeType = 0) { return size("contentSize", w, h, sizeType); }
    Node& anchorPoint(float x, float y) { return point("anchorPoint", x, y); }
    Node& scale(float x, float y, int scaleType = 0) { return scaleLock("scale", x, y, scaleType); }
    Node& visible(bool v) { return check("visible", v); }

    struct Property { int type; std::string name; int platform; bool extra; std::vector<Atom> payload; };
    const std::string& className() const { return m_class; }
    const std::vector<std::unique_ptr<Node> >& children() const { return m_children; }

private:
    friend class Document;
    friend struct NodeAccess;
    Node& add(int type, const std::string& name, std::vector<Atom> payload);

    std::string m_class;
    Node* m_parent;
    std::string m_jsController;
    int m_memberTarget = 0;
    std::string m_memberName;
    bool m_extra = false;
    int m_platform = 0;
    std::vector<Property> m_props;
    std::vector<std::pair<int, std::vector<Timeline> > > m_timelines;
    std::vector<std::unique_ptr<Node> > m_children;
};

class Sequence {
public:
    Sequence(const std::string& name, float duration, int id) : m_name(name), m_duration(duration), m_id(id) {}
    int id() const { return m_id; }
    Sequence& chain(int nextId) { m_chained = nextId; return *this; }
    Sequence& callback(float t, const std::string& selector, int target);
    Sequence& sound(float t, const std::string& file, float pitch = 1, float pan = 0, float gain = 1);

private:
    friend class Document;
    struct Callback { float t; std::string selector; int target; };
    struct Sound { float t; std::string file; float pitch, pan, gain; };
    std::string m_name;
    float m_duration;
    int m_id;
    int m_chained = -1;
    std::vector<Callback> m_callbacks;
    std::vector<Sound> m_sounds;
};

class Document {
public:
    explicit Document(const std::string& rootClass = "CCNode");

    Node& root() { return m_root; }

    /** Adds a timeline; id -1 gives the next free id (0, 1, ...). */
    Sequence& sequence(const std::string& name, float duration, int id = -1);
    Document& autoPlay(int sequenceId) { m_autoPlay = sequenceId; return *this; }
    Document& version(int v) { m_version = v; return *this; }
    Document& jsControlled(bool js) { m_js = js; return *this; }
    Document& fullFloats(bool full) { m_fullFloats = full; return *this; }

    std::vector<unsigned char> bytes() const;
    /** The same bytes in a string (e.g. for zrtest::WriteDataFile("ccbfiles/x.ccbi", ...)). */
    std::string byteString() const;
    bool writeTo(const std::string& path) const;

private:
    std::string m_rootClass;
    Node m_root;
    std::vector<std::unique_ptr<Sequence> > m_sequences;
    int m_autoPlay = -1;
    int m_version = 5;
    bool m_js = false;
    bool m_fullFloats = false;
};

} // namespace ccbi

#endif
