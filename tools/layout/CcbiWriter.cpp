/*
 * Builds a layout in memory as a tree of nodes with properties and timelines, plus a list of
 * sequences, and turns it into bytes in one go. The builder methods store values as atoms; nothing
 * is encoded until Document::bytes() runs. There one BodyWriter, shared by the sequences and the
 * recursive NodeAccess::write, encodes the body and swaps strings for indexes into a cache. The
 * header and that cache stand in front of the body, yet the cache is complete only once the body
 * is done. Few values carry a type mark, so the order of the writes is the format itself.
 */
#include "CcbiWriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace ccbi {

// ---------------------------------------------------------------- Encoder

void Encoder::gamma(unsigned long long v)
{
    // k zero bits, then the k+1 bits of v from the most significant; bits packed LSB first.
    int k = 0;
    // Finds the index k of the highest set bit of v, so v must be at least 1: zero has no such
    // bit. For v = 5 (binary 101) the shifts give 2, 1 and 0, and k stops at 2.
    while ((v >> (k + 1)) != 0)
        ++k;
    std::vector<int> bits(k, 0);
    // With v = 5 the list becomes 0 0 1 0 1, 2k+1 bits in all. The first bit lands in bit 0 of the
    // byte, which gives 4 + 16 = 0x14.
    for (int i = k; i >= 0; --i)
        bits.push_back((int)((v >> i) & 1));
    unsigned char cur = 0;
    int pos = 0;
    for (size_t i = 0; i < bits.size(); ++i)
    {
        if (bits[i])
            cur |= (unsigned char)(1u << pos);
        // Codes of more than 8 bits go on in the next byte: v = 16 has k = 4, so 9 bits and two
        // bytes.
        if (++pos == 8)
        {
            m_bytes.push_back(cur);
            cur = 0;
            pos = 0;
        }
    }
    // The last byte is padded with zero bits. Every value therefore ends on a byte boundary, which
    // lets plain bytes follow a number directly.
    if (pos != 0)
        m_bytes.push_back(cur);
}

Encoder& Encoder::uint(int n)
{
    // The shift by one makes room for 0, which the gamma code cannot express: n = 0 is coded as 1,
    // n = 4 as 5. Widening first keeps the largest int from overflowing. Negative numbers have no
    // code here and belong in sint().
    gamma((unsigned long long)(long long)n + 1);
    return *this;
}

Encoder& Encoder::sint(int n)
{
    // Non-negative numbers take the odd codes and negative ones the even codes: 0, -1, 1, -2, 2
    // become 1, 2, 3, 4, 5. The result is at least 1, as gamma() needs, and the 64-bit product
    // holds even the lowest int.
    long long v = n >= 0 ? 2LL * n + 1 : -2LL * n;
    gamma((unsigned long long)v);
    return *this;
}

Encoder& Encoder::flt(float f, bool full)
{
    if (!full)
    {
        if (f == 0.0f && !std::signbit(f)) { m_bytes.push_back(0); return *this; }
        if (f == 1.0f) { m_bytes.push_back(1); return *this; }
        if (f == -1.0f) { m_bytes.push_back(2); return *this; }
        if (f == 0.5f) { m_bytes.push_back(3); return *this; }
        // The limit keeps the cast to int in range and turns infinities away; a NaN fails the
        // equality. So 200.0 is stored as the mark 4 and sint(200), while 1.5 goes on to the full
        // form.
        if (std::floor(f) == f && std::fabs(f) < 1e9f)
        {
            m_bytes.push_back(4);
            return sint((int)f);
        }
    }
    // The mark is written in full mode too, so a decoder needs no knowledge of the mode.
    m_bytes.push_back(5);
    unsigned int bits;
    std::memcpy(&bits, &f, 4);
    // Shifting fixes the byte order as lowest byte first on any host: 1.5 has the bits 0x3FC00000
    // and gives 00 00 C0 3F.
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back((unsigned char)((bits >> (8 * i)) & 0xFF));
    return *this;
}

Encoder& Encoder::byte(unsigned char b)
{
    m_bytes.push_back(b);
    return *this;
}

Encoder& Encoder::boolean(bool b)
{
    m_bytes.push_back(b ? 1 : 0);
    return *this;
}

Encoder& Encoder::utf8(const std::string& s)
{
    // The length field has two bytes, so a longer string is cut to 65535 bytes. The length counts
    // bytes, not characters: 300 is written as 01 2C.
    size_t n = s.size() > 0xFFFF ? 0xFFFF : s.size();
    m_bytes.push_back((unsigned char)((n >> 8) & 0xFF));
    m_bytes.push_back((unsigned char)(n & 0xFF));
    m_bytes.insert(m_bytes.end(), s.begin(), s.begin() + n);
    return *this;
}

Encoder& Encoder::raw(const std::vector<unsigned char>& bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

// ---------------------------------------------------------------- atoms

static Atom U(long long v) { Atom a; a.kind = Atom::UInt; a.i = v; a.f = 0; return a; }
// Signed atoms end up in sint() and may be negative; the ones from U end up in uint() and may not.
static Atom S(long long v) { Atom a; a.kind = Atom::SInt; a.i = v; a.f = 0; return a; }
static Atom F(float v) { Atom a; a.kind = Atom::Float; a.i = 0; a.f = v; return a; }
static Atom B(unsigned char v) { Atom a; a.kind = Atom::Byte; a.i = v; a.f = 0; return a; }
static Atom Bo(bool v) { Atom a; a.kind = Atom::Bool; a.i = v ? 1 : 0; a.f = 0; return a; }
static Atom Str(const std::string& s) { Atom a; a.kind = Atom::String; a.i = 0; a.f = 0; a.s = s; return a; }

// ---------------------------------------------------------------- Timeline

Timeline& Timeline::add(float t, int easing, float opt, std::vector<Atom> value)
{
    Key k;
    k.t = t;
    k.easing = easing;
    k.opt = opt;
    k.value = value;
    m_keys.push_back(k);
    return *this;
}

Timeline& Timeline::key(float t, float x, float y, int easing, float opt)
{
    return add(t, easing, opt, { F(x), F(y) });
}

Timeline& Timeline::keyValue(float t, float v, int easing, float opt)
{
    // The value is passed as a float whatever the property, and the type given when the timeline
    // was made picks its encoding. A decoder sees that type but no mark on the value, so a check
    // or byte written as a float would shift everything after it.
    if (m_type == kCheck)
        return add(t, easing, opt, { Bo(v != 0) });
    if (m_type == kByte)
        return add(t, easing, opt, { B((unsigned char)v) });
    return add(t, easing, opt, { F(v) });
}

Timeline& Timeline::keyColor(float t, unsigned char r, unsigned char g, unsigned char b, int easing, float opt)
{
    return add(t, easing, opt, { B(r), B(g), B(b) });
}

Timeline& Timeline::keyFrame(float t, const std::string& sheet, const std::string& file, int easing, float opt)
{
    return add(t, easing, opt, { Str(sheet), Str(file) });
}

// ---------------------------------------------------------------- Node

Node& Node::child(const std::string& className)
{
    // Children are held by pointer, so the returned reference stays valid when more siblings are
    // added. The child keeps a plain pointer back to this node, which must stay where it is.
    m_children.push_back(std::unique_ptr<Node>(new Node(className, this)));
    return *m_children.back();
}

Node& Node::member(const std::string& name, int target)
{
    m_memberName = name;
    m_memberTarget = target;
    return *this;
}

Node& Node::jsController(const std::string& name)
{
    m_jsController = name;
    return *this;
}

// Copies the current platform and extra settings into the property. Changing them later leaves the
// properties already added as they were.
Node& Node::add(int type, const std::string& name, std::vector<Atom> payload)
{
    Property p;
    p.type = type;
    p.name = name;
    p.platform = m_platform;
    p.extra = m_extra;
    p.payload = payload;
    m_props.push_back(p);
    return *this;
}

// In this and the following methods the atoms are listed in the order their bytes go out;
// reordering them changes the format.
Node& Node::position(float x, float y, int posType, const std::string& name) { return add(kPosition, name, { F(x), F(y), U(posType) }); }
Node& Node::size(const std::string& name, float w, float h, int sizeType) { return add(kSize, name, { F(w), F(h), U(sizeType) }); }
Node& Node::point(const std::string& name, float x, float y) { return add(kPoint, name, { F(x), F(y) }); }
Node& Node::pointLock(const std::string& name, float x, float y) { return add(kPointLock, name, { F(x), F(y) }); }
Node& Node::scaleLock(const std::string& name, float x, float y, int scaleType) { return add(kScaleLock, name, { F(x), F(y), U(scaleType) }); }
Node& Node::degrees(const std::string& name, float v) { return add(kDegrees, name, { F(v) }); }
Node& Node::integer(const std::string& name, int v) { return add(kInteger, name, { S(v) }); }
Node& Node::floatValue(const std::string& name, float v) { return add(kFloat, name, { F(v) }); }
Node& Node::floatVar(const std::string& name, float v, float var) { return add(kFloatVar, name, { F(v), F(var) }); }
Node& Node::check(const std::string& name, bool v) { return add(kCheck, name, { Bo(v) }); }
Node& Node::spriteFrame(const std::string& name, const std::string& sheet, const std::string& file) { return add(kSpriteFrame, name, { Str(sheet), Str(file) }); }
Node& Node::texture(const std::string& name, const std::string& file) { return add(kTexture, name, { Str(file) }); }
Node& Node::byteValue(const std::string& name, unsigned char v) { return add(kByte, name, { B(v) }); }
Node& Node::color3(const std::string& name, unsigned char r, unsigned char g, unsigned char b) { return add(kColor3, name, { B(r), B(g), B(b) }); }
Node& Node::color4FVar(const std::string& name, const float c[4], const float v[4])
{
    return add(kColor4FVar, name, { F(c[0]), F(c[1]), F(c[2]), F(c[3]), F(v[0]), F(v[1]), F(v[2]), F(v[3]) });
}
Node& Node::flip(const std::string& name, bool x, bool y) { return add(kFlip, name, { Bo(x), Bo(y) }); }
Node& Node::blendFunc(const std::string& name, int src, int dst) { return add(kBlendmode, name, { U(src), U(dst) }); }
Node& Node::fntFile(const std::string& name, const std::string& file) { return add(kFntFile, name, { Str(file) }); }
Node& Node::text(const std::string& name, const std::string& s) { return add(kText, name, { Str(s) }); }
Node& Node::fontTTF(const std::string& name, const std::string& font) { return add(kFontTTF, name, { Str(font) }); }
Node& Node::integerLabeled(const std::string& name, int v) { return add(kIntegerLabeled, name, { S(v) }); }
Node& Node::block(const std::string& name, const std::string& selector, int target) { return add(kBlock, name, { Str(selector), U(target) }); }
Node& Node::animation(const std::string& name, const std::string& file, const std::string& anim) { return add(kAnimation, name, { Str(file), Str(anim) }); }
Node& Node::ccbFile(const std::string& name, const std::string& file) { return add(kCCBFile, name, { Str(file) }); }
Node& Node::string(const std::string& name, const std::string& s) { return add(kString, name, { Str(s) }); }
Node& Node::blockControl(const std::string& name, const std::string& selector, int target, int events) { return add(kBlockCCControl, name, { Str(selector), U(target), U(events) }); }
Node& Node::floatScale(const std::string& name, float v, int scaleType) { return add(kFloatScale, name, { F(v), U(scaleType) }); }
Node& Node::floatXY(const std::string& name, float x, float y) { return add(kFloatXY, name, { F(x), F(y) }); }
Node& Node::raw(int type, const std::string& name, const std::vector<Atom>& payload) { return add(type, name, payload); }

// Finds or creates the timeline by sequence id and property name, so each id has one group in the
// output. The type counts only on creation. The reference points into a vector: add the keys
// before asking for another timeline of this node, which may move it.
Timeline& Node::animate(int sequenceId, const std::string& prop, int type)
{
    for (size_t i = 0; i < m_timelines.size(); ++i)
    {
        if (m_timelines[i].first != sequenceId)
            continue;
        for (size_t j = 0; j < m_timelines[i].second.size(); ++j)
        {
            if (m_timelines[i].second[j].name() == prop)
                return m_timelines[i].second[j];
        }
        m_timelines[i].second.push_back(Timeline(prop, type));
        return m_timelines[i].second.back();
    }
    m_timelines.push_back(std::make_pair(sequenceId, std::vector<Timeline>()));
    m_timelines.back().second.push_back(Timeline(prop, type));
    return m_timelines.back().second.back();
}

// ---------------------------------------------------------------- Sequence

Sequence& Sequence::callback(float t, const std::string& selector, int target)
{
    // Entries are written in the order they were added; nothing sorts them by time.
    Callback c = { t, selector, target };
    m_callbacks.push_back(c);
    return *this;
}

Sequence& Sequence::sound(float t, const std::string& file, float pitch, float pan, float gain)
{
    Sound s = { t, file, pitch, pan, gain };
    m_sounds.push_back(s);
    return *this;
}

// ---------------------------------------------------------------- Document

namespace detail {

// Writes the body and collects the string cache in first-use order.
class BodyWriter {
public:
    BodyWriter(bool full, bool js) : m_full(full), m_js(js) {}

    // Returns the index of s in the string cache, adding it on first use. Writing "a", "b", "a"
    // gives 0, 1, 0 and a cache of two strings.
    int intern(const std::string& s)
    {
        std::map<std::string, int>::iterator it = m_index.find(s);
        if (it != m_index.end())
            return it->second;
        int n = (int)m_strings.size();
        m_strings.push_back(s);
        m_index[s] = n;
        return n;
    }

    void str(const std::string& s) { m_enc.uint(intern(s)); }
    void flt(float f) { m_enc.flt(f, m_full); }

    void atom(const Atom& a)
    {
        switch (a.kind)
        {
        case Atom::UInt: m_enc.uint((int)a.i); break;
        case Atom::SInt: m_enc.sint((int)a.i); break;
        // Goes through this class's flt() and not straight to the encoder, so that the full-float
        // setting applies to payloads as well.
        case Atom::Float: flt(a.f); break;
        case Atom::Byte: m_enc.byte((unsigned char)a.i); break;
        case Atom::Bool: m_enc.boolean(a.i != 0); break;
        case Atom::String: str(a.s); break;
        case Atom::Raw: m_enc.raw(a.raw); break;
        }
    }

    // Holds the body alone. Document::bytes() puts the header and the strings in front of it.
    Encoder m_enc;
    std::vector<std::string> m_strings;
    std::map<std::string, int> m_index;
    bool m_full;
    bool m_js;
};

// Relies on the order of the Easing enum: the cubic and elastic curves, 2 to 7, form one run.
// Bounce and back curves lie above it and carry no option.
static bool easingHasOption(int easing)
{
    return easing >= kEaseCubicIn && easing <= kEaseElasticInOut;
}

} // namespace detail

using detail::BodyWriter;

// Writes a node and then its children, depth first, with a count before each list. The string
// cache follows the same walk, so the order of calls here also decides the string indexes.
void NodeAccess::write(BodyWriter& w, const Node& n)
{
    w.str(n.m_class);
    if (w.m_js)
        w.str(n.m_jsController);
    // The target doubles as a flag: with kNoTarget the name is left out, even if one was set.
    w.m_enc.uint(n.m_memberTarget);
    if (n.m_memberTarget != kNoTarget)
        w.str(n.m_memberName);

    w.m_enc.uint((int)n.m_timelines.size());
    for (size_t i = 0; i < n.m_timelines.size(); ++i)
    {
        w.m_enc.uint(n.m_timelines[i].first);
        const std::vector<Timeline>& props = n.m_timelines[i].second;
        w.m_enc.uint((int)props.size());
        for (size_t j = 0; j < props.size(); ++j)
        {
            w.str(props[j].name());
            w.m_enc.uint(props[j].type());
            const std::vector<Timeline::Key>& keys = props[j].keys();
            w.m_enc.uint((int)keys.size());
            for (size_t k = 0; k < keys.size(); ++k)
            {
                w.flt(keys[k].t);
                w.m_enc.uint(keys[k].easing);
                // Nothing in the output says whether an option follows; a decoder has to derive it
                // from the easing number by the same rule.
                if (detail::easingHasOption(keys[k].easing))
                    w.flt(keys[k].opt);
                // No count of atoms is written, here or for property payloads, so the atoms must
                // fit the type code written before them.
                for (size_t a = 0; a < keys[k].value.size(); ++a)
                    w.atom(keys[k].value[a]);
            }
        }
    }

    int regular = 0, extra = 0;
    for (size_t i = 0; i < n.m_props.size(); ++i)
        (n.m_props[i].extra ? extra : regular)++;
    w.m_enc.uint(regular);
    w.m_enc.uint(extra);
    // The first pass writes the regular properties and the second the extra ones, to match the two
    // counts above. Within each group the order of the calls is kept.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (size_t i = 0; i < n.m_props.size(); ++i)
        {
            const Node::Property& p = n.m_props[i];
            if (p.extra != (pass == 1))
                continue;
            w.m_enc.uint(p.type);
            w.str(p.name);
            w.m_enc.byte((unsigned char)p.platform);
            for (size_t a = 0; a < p.payload.size(); ++a)
                w.atom(p.payload[a]);
        }
    }

    w.m_enc.uint((int)n.m_children.size());
    for (size_t i = 0; i < n.m_children.size(); ++i)
        write(w, *n.m_children[i]);
}

Document::Document(const std::string& rootClass)
: m_rootClass(rootClass)
, m_root(rootClass)
{
}

Sequence& Document::sequence(const std::string& name, float duration, int id)
{
    // Takes one more than the highest id in use, not the first gap: after ids 0 and 5 the next is
    // 6. An id of 0 or more is used as given.
    if (id < 0)
    {
        id = 0;
        for (size_t i = 0; i < m_sequences.size(); ++i)
        {
            if (m_sequences[i]->id() >= id)
                id = m_sequences[i]->id() + 1;
        }
    }
    // Held by pointer, so references handed out earlier survive when the list grows.
    m_sequences.push_back(std::unique_ptr<Sequence>(new Sequence(name, duration, id)));
    return *m_sequences.back();
}

std::vector<unsigned char> Document::bytes() const
{
    BodyWriter w(m_fullFloats, m_js);

    // Sequences
    w.m_enc.uint((int)m_sequences.size());
    for (size_t i = 0; i < m_sequences.size(); ++i)
    {
        const Sequence& s = *m_sequences[i];
        w.flt(s.m_duration);
        w.str(s.m_name);
        w.m_enc.uint(s.m_id);
        // Signed, because -1 is the default for a sequence with no successor; the autoplay id
        // below is signed for the same reason.
        w.m_enc.sint(s.m_chained);
        w.m_enc.uint((int)s.m_callbacks.size());
        for (size_t c = 0; c < s.m_callbacks.size(); ++c)
        {
            w.flt(s.m_callbacks[c].t);
            w.str(s.m_callbacks[c].selector);
            w.m_enc.uint(s.m_callbacks[c].target);
        }
        w.m_enc.uint((int)s.m_sounds.size());
        for (size_t c = 0; c < s.m_sounds.size(); ++c)
        {
            w.flt(s.m_sounds[c].t);
            w.str(s.m_sounds[c].file);
            w.flt(s.m_sounds[c].pitch);
            w.flt(s.m_sounds[c].pan);
            w.flt(s.m_sounds[c].gain);
        }
    }
    w.m_enc.sint(m_autoPlay);

    NodeAccess::write(w, m_root);

    // The body had to be encoded first, since only that fills the string cache. The body starts on
    // a byte boundary and can be appended unchanged.
    Encoder out;
    out.byte('i').byte('b').byte('c').byte('c');
    out.uint(m_version);
    out.boolean(m_js);
    out.uint((int)w.m_strings.size());
    for (size_t i = 0; i < w.m_strings.size(); ++i)
        out.utf8(w.m_strings[i]);
    out.raw(w.m_enc.bytes());
    return out.bytes();
}

std::string Document::byteString() const
{
    std::vector<unsigned char> data = bytes();
    return std::string(data.begin(), data.end());
}

bool Document::writeTo(const std::string& path) const
{
    std::vector<unsigned char> data = bytes();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose stands first so that it runs even after a short write. Its result counts because
    // buffered data may fail to reach the disk only then.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

} // namespace ccbi
