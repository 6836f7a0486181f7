// Writes the seed corpus of every harness under <dir>/<harness>/, made with
// the project's own writers: the layout writer of the tests, the engine's
// plist and image writers, the data-file scrambler, and hand-made frames.
// Usage: zr_fuzz_seeds <corpus dir>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

#include <webp/encode.h>

#include "CcbiWriter.h"
#include "MakeFolders.h"
#include "HexBytes.h"
#include "../tests/Training/StarGerTestSupport.h"
#include "../tests/Upgrade/TreasureRobTestSupport.h"
#include "../tests/Arena/ArenaTestSupport.h"
#include "../tests/Raid/RaidTestSupport.h"
#include "../tests/Events/EventsDataFixtures.h"
#include "../tests/Guild/GuildDataTestSupport.h"
#include "../tests/TimedEvents/TimedEventsFixtures.h"
#include "../tests/Social/MailWireTestSupport.h"
#include "../tests/Events/RankMatchFixtures.h"
#include "../tests/Social/FriendWireTestSupport.h"
#include "../tests/Social/ChatWireTestSupport.h"
#include "../tests/Guild/GuildStoreTestSupport.h"
#include "../tests/Guild/GuildTechTestSupport.h"
#include "../tests/Events/GiftEventsFixtures.h"
#include "../tests/GuildWar/GuildBossTestSupport.h"
#include "../tests/Explore/GodFixtures.h"
#include "../tests/GuildWar/WarWireTestSupport.h"
#include "../tests/Mining/MiningTestSupport.h"
#include "../tests/CrossServer/LadderTestSupport.h"
#include "../tests/CrossServer/OnesWireTestSupport.h"
#include "SerBuffer.h"
#include "ZR_Aescypt.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"

// Each generator function below builds sample inputs for one or more harnesses in memory and hands
// them to put, which stores them as files under the corpus directory given on the command line.
// Binary samples mostly start as hex text, joined from literals and the test suites' fixture
// builders, and turn into bytes at the last moment. Samples that need an encoder able to write
// only to disk pass through a temporary file. The generators share no state but g_root, which main
// sets first; any failed write reported by put ends the whole run.
USING_NS_CC;

namespace {

// The corpus directory. main sets it before any generator runs, and both put and tempPath build
// their paths on it; they add the slash themselves. With it still empty, paths would start at the
// file system root.
std::string g_root;

typedef std::vector<unsigned char> Bytes;

// Opening with "wb" truncates, so a second run replaces the seeds of the same name, and two calls
// with the same harness and name leave just the later one. Seeds that have been renamed or dropped
// here stay on disk from earlier runs.
void put(const std::string& harness, const std::string& name, const Bytes& bytes)
{
    const std::string dir = g_root + "/" + harness;
    zr::makeFolders(dir);
    FILE* f = fopen((dir + "/" + name).c_str(), "wb");
    // The size test comes first so that an empty seed skips fwrite and still leaves an empty file
    // behind. A short write counts as a failure, because a truncated seed would quietly test
    // something other than its name says.
    if (!f || (bytes.size() && fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()))
    {
        fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), name.c_str());
        // Ending here, rather than returning an error, spares the generators any checks of their
        // own; the seeds written before this point remain.
        exit(1);
    }
    fclose(f);
}

// Copies by the string's length and not up to a NUL, so a zero byte inside the text reaches the
// file. A string literal passed straight in is turned into a std::string first and does end at its
// first NUL, which is why the dirtywords seed adds its zero byte as a separate std::string.
void put(const std::string& harness, const std::string& name, const std::string& text)
{
    put(harness, name, Bytes(text.begin(), text.end()));
}

// Gives empty bytes both for a file that can't be opened and for an empty one, so callers can't
// tell the two apart and must check the writer's own result before reading back.
Bytes readFile(const std::string& path)
{
    Bytes out;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return out;
    unsigned char buf[4096];
    size_t n;
    // Appends just the n bytes that were read. A file of 5000 bytes arrives as 4096 and then 904,
    // and the next read gives 0 and ends the loop.
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + n);
    fclose(f);
    return out;
}

// The file lies directly in the corpus root, beside the harness directories and not inside one, so
// that a leftover isn't taken for a seed. The root must exist already, which main sees to. Names
// are fixed, so each user has to remove its file before the next one writes.
std::string tempPath(const std::string& name)
{
    return g_root + "/.tmp_" + name;
}

// A plist written by the engine's writer.
Bytes plistBytes(CCDictionary* dict)
{
    // The engine's writer puts its output in a file, so the bytes make a round trip over the disk.
    // The dictionary isn't released here: those passed in come from create() and belong to the
    // autorelease pool until main pops it.
    const std::string path = tempPath("seed.plist");
    if (!CCFileUtils::sharedFileUtils()->writeToFile(dict, path))
    {
        fprintf(stderr, "plist writer failed\n");
        exit(1);
    }
    Bytes bytes = readFile(path);
    remove(path.c_str());
    return bytes;
}

// Stores every value as a string object, numbers too: a format of 2 goes in as "2". The dictionary
// keeps its own reference to the new string, so nothing is left for the caller to release.
void set(CCDictionary* d, const char* key, const std::string& value)
{
    d->setObject(CCString::create(value), key);
}

// Makes w * h RGBA pixels from a fixed formula, so a rerun gives the same image and the seeds
// don't change from run to run. The cast makes the whole product a size_t before it is used as a
// length.
Bytes pixels(int w, int h)
{
    Bytes p((size_t)w * h * 4);
    // The sum is cut to its low byte. The second pixel starts at i = 4, which gives 4 * 37 + 1 *
    // 11 = 159, so neighbouring pixels differ and the encoders get more than one flat colour.
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = (unsigned char)(i * 37 + (i >> 2) * 11);
    // A second pass overwrites the alpha bytes, at 3, 7, 11 and so on. Where the index divides by
    // 3 the value is 128, otherwise 255: the first pixel (3) is half transparent, the next two (7
    // and 11) are opaque, and the fourth (15) is half transparent again.
    for (size_t i = 3; i < p.size(); i += 4)
        p[i] = (unsigned char)(i % 3 ? 255 : 128);
    return p;
}

// An image encoded by the engine's writer (".png" or ".jpg").
Bytes imageBytes(int w, int h, const char* ext, bool alpha)
{
    Bytes px = pixels(w, h);
    CCImage image;
    image.initWithRGBA(px.data(), w, h, alpha, false);
    // The ending matters beyond the name: saveToFile picks the PNG or JPEG encoder by it.
    const std::string path = tempPath(std::string("seed") + ext);
    // The second argument asks for RGB output, so an image without alpha is stored with three
    // channels although px holds four bytes a pixel in both cases.
    if (!image.saveToFile(path.c_str(), !alpha))
    {
        fprintf(stderr, "image writer failed for %s\n", ext);
        exit(1);
    }
    Bytes bytes = readFile(path);
    remove(path.c_str());
    return bytes;
}

Bytes webpBytes(int w, int h, bool lossless)
{
    Bytes px = pixels(w, h);
    uint8_t* out = NULL;
    // The row stride is w * 4 because pixels packs the rows without padding: 16 bytes for an image
    // 4 wide. The lossy branch encodes at quality 50. Both return the encoded length and put a
    // buffer of the library's own in out.
    size_t n = lossless ? WebPEncodeLosslessRGBA(px.data(), w, h, w * 4, &out)
                        : WebPEncodeRGBA(px.data(), w, h, w * 4, 50, &out);
    // The copy has to come before WebPFree, since out belongs to the library and is gone
    // afterwards. A failed encode reports length 0, which makes an empty seed.
    Bytes bytes(out, out + n);
    WebPFree(out);
    return bytes;
}

Bytes zlibBytes(const Bytes& in)
{
    // n plays two parts: on entry to compress it is the room in out, sized for the worst case, and
    // on return it is the length really used. The resize then drops the unused tail, which would
    // otherwise end up in the seed.
    uLongf n = compressBound(in.size());
    Bytes out(n);
    compress(out.data(), &n, in.data(), in.size());
    out.resize(n);
    return out;
}

Bytes gzipBytes(const Bytes& in)
{
    z_stream zs;
    // Zeroed allocator fields tell zlib to use its default allocation functions; they must be set
    // before deflateInit2 reads them.
    memset(&zs, 0, sizeof zs);
    // 15 is the largest window, and the added 16 asks for a gzip header and trailer in place of
    // the zlib ones. That is the difference from zlibBytes, and the reason why plain compress
    // doesn't serve here.
    deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the settings given to deflateInit2, so it is taken after that call.
    // With this much room a single deflate call with Z_FINISH can complete the stream, and no loop
    // is needed.
    Bytes out(deflateBound(&zs, in.size()) + 32);
    zs.next_in = const_cast<unsigned char*>(in.data());
    zs.avail_in = (uInt)in.size();
    zs.next_out = out.data();
    zs.avail_out = (uInt)out.size();
    deflate(&zs, Z_FINISH);
    // total_out has to be read before deflateEnd closes the stream; it trims the buffer from the
    // bound to the real length.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Appends the lowest byte first, for the PVR headers: 52 becomes 34 00 00 00.
void le32(Bytes& b, unsigned int v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back((unsigned char)(v >> (8 * i)));
}

// Appends the highest byte first, for the CCZ header: 68 becomes 00 00 00 44.
void be32(Bytes& b, unsigned int v)
{
    for (int i = 3; i >= 0; --i)
        b.push_back((unsigned char)(v >> (8 * i)));
}

// "CCZ!", u16 compression type (0 zlib), u16 version, u32 reserved, u32 plain length; big-endian.
Bytes cczBytes(const Bytes& plain)
{
    // The tag and the two u16 fields are written out by hand; with the two be32 calls the header
    // comes to 16 bytes, and the zlib stream follows directly.
    Bytes b = {'C', 'C', 'Z', '!', 0, 0, 0, 2};
    be32(b, 0);
    // This is the length before compression, which a reader needs to size its output. A 2 by 2
    // texture from pvr2 at 32 bits a pixel is 52 + 16 = 68 bytes, so the field holds 68 however
    // long the compressed data is.
    be32(b, (unsigned int)plain.size());
    Bytes z = zlibBytes(plain);
    b.insert(b.end(), z.begin(), z.end());
    return b;
}

// Builds a version 2 texture: a header of 52 bytes, then the pixel data. format and bpp are
// written as given and not checked against each other, so the caller has to pass a matching pair.
Bytes pvr2(unsigned int w, unsigned int h, unsigned int format, unsigned int bpp)
{
    Bytes b;
    // bpp counts bits, hence the division by 8: 2 * 2 * 32 / 8 = 16 bytes, and 8 bytes at 16 bits.
    // The header carries this value too, so it must agree with the loop that appends the pixels.
    const unsigned int dataLen = w * h * bpp / 8;
    // The first field is the header's own length: these seven words, the four masks, the tag and
    // the last word make 13 * 4 = 52 bytes. Height goes before width; swapping them would not show
    // in square textures.
    le32(b, 52); le32(b, h); le32(b, w); le32(b, 0); le32(b, format); le32(b, dataLen); le32(b, bpp);
    le32(b, 0xFF); le32(b, 0xFF00); le32(b, 0xFF0000); le32(b, 0xFF000000);
    b.insert(b.end(), {'P', 'V', 'R', '!'});
    le32(b, 1);
    for (unsigned int i = 0; i < dataLen; ++i)
        b.push_back((unsigned char)(i * 29));
    return b;
}

// Version 3: RGBA8888 is the channel order "rgba" with 8 bits each.
Bytes pvr3(unsigned int w, unsigned int h)
{
    Bytes b;
    // Written lowest byte first, the number comes out as the letters P, V, R and the byte 3, the
    // mark by which version 3 files are told from version 2 ones, where the tag stands near the
    // end of the header.
    le32(b, 0x03525650); le32(b, 0);
    b.insert(b.end(), {'r', 'g', 'b', 'a', 8, 8, 8, 8});
    // Height again goes before width, which matters for the 2 by 1 texture. The ones are a single
    // depth slice, surface, face and mipmap, and the last zero says that no metadata stands
    // between the header and the pixels.
    le32(b, 0); le32(b, 0); le32(b, h); le32(b, w); le32(b, 1); le32(b, 1); le32(b, 1); le32(b, 1); le32(b, 0);
    for (unsigned int i = 0; i < w * h * 4; ++i)
        b.push_back((unsigned char)(i * 13));
    return b;
}

// Takes three bytes at a time as one 24-bit number and writes four characters of six bits each.
// Empty input gives an empty string.
std::string base64(const Bytes& in)
{
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3)
    {
        unsigned int v = (unsigned int)in[i] << 16;
        // Missing bytes at the end count as zero bits here, and the matching characters become '='
        // below. With 1F 8B as the last two bytes, v is 1F8B00, the six-bit groups are 7, 56, 44
        // and 0, and the output is "H4s=".
        if (i + 1 < in.size()) v |= (unsigned int)in[i + 1] << 8;
        if (i + 2 < in.size()) v |= in[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < in.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

// The data-file scrambler's output for the plain text.
Bytes scrambled(const std::string& plain)
{
    // The scrambler works from file to file, so both its input and its output need a temporary
    // path; both are removed once the result has been read.
    const std::string in = tempPath("plain.xml"), out = tempPath("scrambled.xb");
    FILE* f = fopen(in.c_str(), "wb");
    fwrite(plain.data(), 1, plain.size(), f);
    fclose(f);
    // Success is exactly 1 here; any other result stops the run before the output file is read.
    if (ZR_Aescypt::encrypt_stream(in.c_str(), out.c_str()) != 1)
    {
        fprintf(stderr, "scrambler failed\n");
        exit(1);
    }
    Bytes bytes = readFile(out);
    remove(in.c_str());
    remove(out.c_str());
    return bytes;
}

// Brings the tests' converter within reach of the generators. The texts below mix spaced pairs
// such as "00 14" with runs such as "0014". What matters for the cuts is how many characters a
// fixture spends on a byte, since those are made on the text before it comes here.
Bytes hex(const std::string& text)
{
    return zrtest::HexBytes(text);
}

void frames()
{
    // First byte: read sizes; then frames (u16 length, flag, u16 id, payload).
    put("frames", "one_frame", hex("00  00 09 00 27 1E 5F 00 00 01"));
    // The length of a frame counts the whole frame, its own two bytes included: 00 05 00 27 1D is
    // length, flag and id with no payload, and 00 07 00 00 01 02 03 carries two payload bytes.
    put("frames", "pieces", hex("03  00 0D 00 27 1F 00 05 68 65 6C 6C 6F  00 05 00 27 1D  00 07 00 00 01 02 03"));
    put("frames", "strings", hex("00  00 14 00 12 34 04 00 03 61 62 63 05 00 04 77 78 79 7A 06 10 11"));
    // The first frame has length 3, which covers the length and the flag but leaves no room for an
    // id. Two frames that do have an id follow, of 8 and 6 bytes, so reading has to go on after
    // the short one.
    put("frames", "short_and_split", hex("01  00 03 00  00 08 00 01 02 03 01 02  00 06 00 AA BB 00"));
    // The length 00 1A is 26. After the 5 bytes of length, flag and id come values of growing
    // width: one byte, then two, four and eight, behind the markers 00 to 03, and at the end 04
    // with a single byte.
    put("frames", "ints", hex("00  00 1A 00 00 10 00 7F 01 12 34 02 12 34 56 78 03 01 02 03 04 05 06 07 08 04 00"));
}

// Each block builds one document of its own, so that node references and sequence numbers can't
// leak from one layout into the next. File names such as font.fnt, p.png and Part.ccb are just
// strings in the layout: nothing here puts such files beside the seed.
void layouts()
{
    {
        ccbi::Document doc("CCLayer");
        doc.root().contentSize(480, 320).tag(7);
        doc.root().child("CCSprite").position(10, 20).anchorPoint(0.5f, 0.5f).scale(2, 2).color3("color", 255, 0, 0);
        doc.root().child("CCLabelTTF").text("string", "Hi").fontTTF("fontName", "Arial").floatScale("fontSize", 12);
        doc.root().child("CCLayerColor").contentSize(100, 50, 1).color3("color", 0, 0, 255).byteValue("opacity", 128);
        put("ccbi", "layer_children", doc.bytes());
    }
    {
        ccbi::Document doc("CCNode");
        ccbi::Node& node = doc.root().child("CCNode").position(0, 0);
        // The number 0 stands for the sequence made on the next line, the first of this document.
        // A sequence added before it would make autoPlay and the animations point at the wrong
        // one; the bitmap-font layout below avoids that by taking the number from id().
        int seq = 0;
        doc.sequence("Default Timeline", 1.0f).callback(0.5f, "onHalf", ccbi::kDocRoot).sound(0.2f, "click.wav");
        doc.autoPlay(seq);
        node.animate(seq, "position", ccbi::kPosition).key(0, 0, 0).key(1, 100, 50, ccbi::kEaseCubicIn, 2);
        node.animate(seq, "rotation", ccbi::kDegrees).keyValue(0, 0).keyValue(1, 90);
        node.animate(seq, "color", ccbi::kColor3).keyColor(0, 0, 0, 0).keyColor(0.5f, 255, 255, 255);
        put("ccbi", "timeline", doc.bytes());
    }
    {
        ccbi::Document doc("CCMenu");
        doc.root().child("CCMenuItemImage").block("block", "onMenu", ccbi::kDocRoot).spriteFrame("normalSpriteFrame", "", "a.png");
        doc.root().child("CCScale9Sprite").size("preferedSize", 40, 20).spriteFrame("spriteFrame", "", "b.png");
        doc.root().child("CCControlButton").blockControl("ccControl", "onOk", ccbi::kDocRoot, 1 << 5).string("title|1", "OK");
        put("ccbi", "controls", doc.bytes());
    }
    {
        ccbi::Document doc("CCNode");
        doc.root().child("CCLabelBMFont").fntFile("fntFile", "font.fnt").text("string", "12");
        doc.root().child("CCParticleSystemQuad").integer("totalParticles", 10).texture("texture", "p.png");
        doc.root().child("CCBFile").ccbFile("ccbFile", "Part.ccb");
        put("ccbi", "files", doc.bytes());
    }
    {
        // A bitmap-font label takes sprites only: its other children, animated
        // ones among them, are left out of the layout.
        ccbi::Document doc("CCNode");
        ccbi::Node& label = doc.root().child("CCLabelBMFont").fntFile("fntFile", "font.fnt").text("string", "12");
        label.child("CCNode");
        ccbi::Node& layer = label.child("CCLayer");
        ccbi::Node& grandchild = layer.child("CCNode");
        // The sequence is made before the animations because they need its number. The animated
        // nodes are a child and a grandchild of the label, so the layout has timeline data for
        // nodes at two depths below it.
        const int seq = doc.sequence("Default Timeline", 1.0f).id();
        layer.animate(seq, "position", ccbi::kPosition).key(0, 0, 0).key(1, 10, 10);
        grandchild.animate(seq, "rotation", ccbi::kDegrees).keyValue(0, 0).keyValue(1, 90);
        doc.autoPlay(seq);
        put("ccbi", "bmfont_children", doc.bytes());
    }
}

// One plist goes through the engine's writer and one is written by hand. plistBytes accepts just a
// dictionary as root and set stores just strings, so an array root and the integer, real, boolean
// and date elements need the literal text.
void plists()
{
    CCDictionary* dict = CCDictionary::create();
    set(dict, "name", "seed");
    set(dict, "count", "3");
    set(dict, "ratio", "0.5");
    CCArray* array = CCArray::create();
    array->addObject(CCString::create("a"));
    // These characters have a meaning in XML, so the writer has to escape them and a reader has to
    // turn them back.
    array->addObject(CCString::create("<&>"));
    CCDictionary* inner = CCDictionary::create();
    set(inner, "x", "1");
    array->addObject(inner);
    dict->setObject(array, "list");
    put("plist", "nested_dict", plistBytes(dict));
    put("plist", "array_root",
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><string>a</string>"
                    "<integer>4</integer><real>1.5</real><true/><false/><date>2020-01-01T00:00:00Z</date>"
                    "<dict><key>k</key><array/></dict></array></plist>\n"));
}

// One sheet for each of three metadata formats. The formats spell their keys differently (frame,
// textureRect, x and y), so the entries can't be shared between the blocks.
void spriteFrames()
{
    {
        CCDictionary* root = CCDictionary::create();
        CCDictionary* frames = CCDictionary::create();
        CCDictionary* a = CCDictionary::create();
        set(a, "frame", "{{0,0},{2,2}}");
        set(a, "offset", "{0,0}");
        set(a, "rotated", "0");
        set(a, "sourceColorRect", "{{0,0},{2,2}}");
        set(a, "sourceSize", "{2,2}");
        frames->setObject(a, "a.png");
        // The second frame differs from the first in what a reader has to compute: it is rotated,
        // not square (2 by 3), and sits at the offset {1,-1} in a source of 4 by 4, while the
        // first fills its 2 by 2 source exactly.
        CCDictionary* b = CCDictionary::create();
        set(b, "frame", "{{2,0},{2,3}}");
        set(b, "offset", "{1,-1}");
        set(b, "rotated", "1");
        set(b, "sourceColorRect", "{{0,0},{2,3}}");
        set(b, "sourceSize", "{4,4}");
        frames->setObject(b, "b.png");
        root->setObject(frames, "frames");
        CCDictionary* meta = CCDictionary::create();
        set(meta, "format", "2");
        set(meta, "textureFileName", "sheet.png");
        root->setObject(meta, "metadata");
        put("spriteframes", "format2", plistBytes(root));
    }
    {
        CCDictionary* root = CCDictionary::create();
        CCDictionary* frames = CCDictionary::create();
        CCDictionary* a = CCDictionary::create();
        set(a, "textureRect", "{{1,1},{2,2}}");
        set(a, "spriteOffset", "{0,0}");
        set(a, "spriteSize", "{2,2}");
        set(a, "spriteSourceSize", "{3,3}");
        set(a, "textureRotated", "1");
        // Aliases are further names for the same frame, so alias.png and c.png both lead to this
        // entry.
        CCArray* aliases = CCArray::create();
        aliases->addObject(CCString::create("alias.png"));
        a->setObject(aliases, "aliases");
        frames->setObject(a, "c.png");
        root->setObject(frames, "frames");
        // No textureFileName in this sheet, nor in the format 0 one: unlike the format 2 sheet,
        // they name no texture of their own.
        CCDictionary* meta = CCDictionary::create();
        set(meta, "format", "3");
        root->setObject(meta, "metadata");
        put("spriteframes", "format3", plistBytes(root));
    }
    {
        CCDictionary* root = CCDictionary::create();
        CCDictionary* frames = CCDictionary::create();
        CCDictionary* a = CCDictionary::create();
        // The two arrays run in parallel and the loop below has the fixed length 8, so a new key
        // needs a value at the same place and a larger bound. Sizes and offsets are separate plain
        // numbers in this format, not the braced pairs of the other two.
        const char* keys[] = {"x", "y", "width", "height", "offsetX", "offsetY", "originalWidth", "originalHeight"};
        const char* values[] = {"0", "1", "3", "2", "0.5", "-0.5", "4", "4"};
        for (int i = 0; i < 8; ++i)
            set(a, keys[i], values[i]);
        frames->setObject(a, "d.png");
        root->setObject(frames, "frames");
        CCDictionary* meta = CCDictionary::create();
        set(meta, "format", "0");
        root->setObject(meta, "metadata");
        put("spriteframes", "format0", plistBytes(root));
    }
}

void particles()
{
    struct Pair { const char* key; const char* value; };
    // The settings both emitters share. Each block copies them into a fresh dictionary and then
    // adds the keys of its own emitter type, 0 with gravity and speed or 1 with radii and
    // rotation.
    const Pair common[] = {
        {"maxParticles", "20"}, {"duration", "-1"}, {"angle", "90"}, {"angleVariance", "10"},
        {"particleLifespan", "0.5"}, {"particleLifespanVariance", "0.1"},
        {"startParticleSize", "8"}, {"startParticleSizeVariance", "2"}, {"finishParticleSize", "-1"},
        {"startColorRed", "1"}, {"startColorGreen", "0.5"}, {"startColorBlue", "0"}, {"startColorAlpha", "1"},
        {"finishColorRed", "0"}, {"finishColorGreen", "0"}, {"finishColorBlue", "1"}, {"finishColorAlpha", "0"},
        {"blendFuncSource", "770"}, {"blendFuncDestination", "1"}, {"sourcePositionx", "10"},
        {"sourcePositiony", "10"}, {"sourcePositionVariancex", "3"}, {"sourcePositionVariancey", "3"},
        {"rotationStart", "0"}, {"rotationEnd", "180"},
    };
    {
        CCDictionary* d = CCDictionary::create();
        for (const Pair& p : common)
            set(d, p.key, p.value);
        set(d, "emitterType", "0");
        set(d, "gravityx", "0");
        set(d, "gravityy", "-50");
        set(d, "speed", "60");
        set(d, "speedVariance", "10");
        set(d, "radialAcceleration", "5");
        set(d, "tangentialAcceleration", "-5");
        set(d, "rotationIsDir", "true");
        // The image is nested three deep: PNG bytes, packed by gzip, then turned into base64
        // because a plist holds text. A reader undoes the steps in reverse order. Every gzip
        // stream made here starts with 1F 8B 08, so the text starts with "H4sI". This seed names
        // no texture file; the radius seed names one and embeds nothing.
        Bytes png = imageBytes(2, 2, ".png", true);
        set(d, "textureImageData", base64(gzipBytes(png)));
        put("particles", "gravity_embedded_image", plistBytes(d));
    }
    {
        CCDictionary* d = CCDictionary::create();
        for (const Pair& p : common)
            set(d, p.key, p.value);
        set(d, "emitterType", "1");
        set(d, "maxRadius", "40");
        set(d, "maxRadiusVariance", "5");
        set(d, "minRadius", "0");
        set(d, "rotatePerSecond", "90");
        set(d, "rotatePerSecondVariance", "10");
        set(d, "textureFileName", "page.png");
        put("particles", "radius_texture_file", plistBytes(d));
    }
}

// Bitmap-font descriptions written by hand. In the first, the count of 4 includes the space (id
// 32), whose width and height are 0 though it still advances by 4, and the kerning pair names a
// second character, 86, that has no char line.
void fonts()
{
    put("fnt", "two_glyphs",
        "info face=\"Seed\" size=16 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=1,2,3,4 spacing=1,1\n"
        "common lineHeight=18 base=14 scaleW=16 scaleH=16 pages=1 packed=0\n"
        "page id=0 file=\"page.png\"\n"
        "chars count=4\n"
        "char id=72 x=0 y=0 width=4 height=6 xoffset=0 yoffset=2 xadvance=5 page=0 chnl=0\n"
        "char id=105 x=4 y=0 width=2 height=6 xoffset=1 yoffset=2 xadvance=3 page=0 chnl=0\n"
        "char id=65 x=6 y=0 width=5 height=6 xoffset=0 yoffset=2 xadvance=6 page=0 chnl=0\n"
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=0\n"
        "kernings count=1\n"
        "kerning first=65 second=86 amount=-1\n");
    // 20320 is U+4F60, far outside the single-byte range. The glyph starts at 8,8 and is 8 by 8,
    // so it ends exactly on the edge of the 16 by 16 page. The file has neither a chars count nor
    // kernings, and the offset is negative.
    put("fnt", "unicode_chars",
        "info face=\"Seed\" size=12\ncommon lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1\n"
        "page id=0 file=\"page.png\"\nchar id=20320 x=8 y=8 width=8 height=8 xoffset=-1 yoffset=0 xadvance=9\n");
}

// The small sizes keep the seeds short for mutation, and width differs from height in the first
// two, so that swapped dimensions show.
void images()
{
    put("image", "rgba.png", imageBytes(3, 2, ".png", true));
    put("image", "rgb.png", imageBytes(2, 3, ".png", false));
    put("image", "rgb.jpg", imageBytes(8, 8, ".jpg", false));
    put("image", "lossy.webp", webpBytes(4, 4, false));
    put("image", "lossless.webp", webpBytes(3, 3, true));
}

void textures()
{
    put("pvr", "v2_rgba8888.pvr", pvr2(2, 2, 0x12, 32));
    put("pvr", "v2_rgb565.pvr", pvr2(2, 2, 0x13, 16));
    put("pvr", "v3_rgba8888.pvr", pvr3(2, 2));
    // The same texture as the first seed, wrapped, so the container and the texture can be
    // compared one at a time. The next two put a version 3 texture in gzip and a PNG, rather than
    // a PVR, inside CCZ.
    put("pvr", "v2.pvr.ccz", cczBytes(pvr2(2, 2, 0x12, 32)));
    put("pvr", "v3.pvr.gz", gzipBytes(pvr3(2, 1)));
    put("pvr", "png.ccz", cczBytes(imageBytes(2, 2, ".png", true)));
}

// Shared by three harnesses, plain or scrambled. The rows are uneven on purpose of coverage: id 1
// comes twice, the second time without a value, one value is negative, one row has an extra
// attribute, and the first name is three UTF-8 bytes that make one character.
const char* kTable =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"
    "  <item id=\"1\" name=\"\xE5\x89\x91\" value=\"10\"/>\n"
    "  <item id=\"2\" name=\"b\" value=\"-3\" extra=\"x\"/>\n"
    "  <item id=\"1\" name=\"dup\"/>\n"
    "  <config path=\"fuzz.xml\"/>\n"
    "</root>\n";

void tables()
{
    put("xmltable", "table.xml", kTable);
    // Has what the flat table lacks: an element two levels down, an entity inside text, a comment
    // and a CDATA section.
    put("xmltable", "nested.xml", "<a><b c=\"1\"><d>t&amp;t</d></b><!-- c --><![CDATA[x]]></a>");
    put("scrambled", "table.xb", scrambled(kTable));
    put("scrambled", "dirtywords.xb", scrambled("<r><dirtyword word=\"bad\"/></r>"));
    put("description", "table.xml", kTable);
    // One path is the fuzz.xml that kTable names too, the other is called missing.xml, so a reader
    // that follows the paths meets two different names.
    put("description", "config.xml", "<config><table path=\"fuzz.xml\"/><table path=\"missing.xml\"/></config>");
    // The lines cover the ways a key and a value can be split: CRLF and LF endings, a backslash
    // and n that stay two characters, an empty key, a line without '=', a value with a second '='
    // (3 gives a=b if split at the first), and a last line without a newline.
    put("textmgr", "language.ini", "1=\xE7\xA1\xAE\xE5\xAE\x9A\r\n2=two\\nlines\n=empty key\nno equals\n3=a=b\nlast");
    // Two parts in one input, the word list and the text to search, with a zero byte between them.
    // The list has an empty word and a three-byte UTF-8 one; the text ends in "badbad", two hits
    // with nothing between them.
    put("dirtywords", "words_and_text",
        std::string("<?xml version=\"1.0\"?>\n<words><dirtyword word=\"bad\"/><dirtyword word=\"\"/>"
                    "<dirtyword word=\"\xE5\x9D\x8F\"/><other word=\"x\"/></words>") +
            std::string(1, '\0') + "a bad, \xE5\x9D\x8F text badbad");
}

// Card-draw replies: records of a selector (0 11102, 1 11106, 2 11108, 3 11121),
// a u16 length and the payload, as in the data manager's tests.
void cardDraws()
{
    // An opening reply that the draws in the other records refer to. Its length 00 24 is 36: a
    // count of 2 with six bytes each (2 + 12), then a count of 4 with five bytes each (2 + 20).
    // Editing an entry means recomputing that length, or the records after it are read from the
    // wrong place.
    const std::string base = "00 00 24  00 02 01 01 00 00 27 19 04 03 00 00 01 F4"
                             " 00 04 01 00 00 27 11 01 00 00 27 19 04 00 00 00 32 01 00 00 27 16  ";
    put("callgeneral", "set_draws_open_all",
        hex(base + "01 00 09  01 03 00 01 01 00 00 27 16  01 00 09  01 02 00 01 01 00 00 27 19"
                   "  01 00 09  01 09 00 01 01 00 00 27 16  01 00 04  01 02 00 00"
                   "  03 00 0F  01 00 02 00 01 00 00 27 11 02 01 00 00 27 19"));
    // Six entries of six bytes between two counts make 2 + 36 + 2 = 40, the length 00 28; the
    // second count is zero. A refresh of 13 bytes and a draw follow in the same run.
    put("callgeneral", "six_taken_refresh",
        hex("00 00 28  00 06 05 01 00 00 27 16 04 01 00 00 27 15 03 01 00 00 27 14 02 01 00 00 27 13"
            " 01 01 00 00 27 12 00 02 00 00 2A F9 00 00"
            "  02 00 0D  01 00 02 01 00 00 27 1B 05 00 00 00 1E  01 00 09  01 00 00 01 00 00 00 00 00"));
    // Two kinds of failure in one run: one-byte payloads, and payloads that stop inside what they
    // announce. The sixth record says two entries in 5 bytes but has just three bytes of the
    // first. The lengths of the records themselves are right, so the run stays in step throughout.
    put("callgeneral", "failures_and_cuts",
        hex(base + "01 00 01  02  03 00 01  03  02 00 01  03  00 00 05  00 02 01 01 00"
                   "  01 00 06  01 03 00 01 01 00  03 00 03  01 00 04  02 00 00"));
}

void paramLists()
{
    SerBuffer buffer;
    // The number of values that follow, one for each code from F1 to F6. Adding a value below
    // means raising it.
    buffer.WriteUINT16(6);
    // 0x85 reads as 133 unsigned and as -123 signed, and 0x80000000 below has just its top bit
    // set, so reading either with the wrong sign gives a different number.
    buffer.WriteUINT8(0xF1); buffer.WriteUINT8(0x85);
    buffer.WriteUINT8(0xF2); buffer.WriteUINT16(0x1234);
    buffer.WriteUINT8(0xF3); buffer.WriteUINT32(0x80000000u);
    buffer.WriteUINT8(0xF4); buffer.WriteUINT64(0x0102030405060708ull);
    buffer.WriteUINT8(0xF5); buffer.WriteUINT8(1);
    buffer.WriteUINT8(0xF6); buffer.Write("name", 4);
    put("paramlist", "every_type", Bytes(buffer.GetData(), buffer.GetData() + buffer.GetLength()));
    put("paramlist", "two_byte_codes", hex("00 03 00 F1 07 12 34 F6 00 02 41 42"));
    // Claims five values but ends two bytes into the first: code F3 goes with a 32-bit number in
    // the seed built above.
    put("paramlist", "short", hex("00 05 F3 00 00"));
}

void markup()
{
    // A leading byte, written as an escape, stands ahead of the markup text in each seed. A \x
    // escape swallows every hex digit after it, so the text must not begin with one of 0-9 or a-f:
    // "\x05long" works because l is not a hex digit, while a word like "bad" would change the
    // byte.
    put("rbf", "props", "\x20<propFFFF0000-20--0-1>red <prop-14>plain\n<propFF00FF00-16-Arial-2-2>green end");
    // Holds a real line feed and, later, a backslash followed by n, two different things on the
    // wire.
    put("rbf", "wrap", "\x05long text that wraps over several rows of a narrow box\nand a line\\nbreak");
    put("rbf", "no_props", "\x41plain text <b>not a prop</b> \xE4\xBD\xA0\xE5\xA5\xBD");
}

// Star-slot replies: a selector byte (0 13802, 1 13805, 2 13807, 3 13809,
// 4 13811), then the payload, from the star-slot suite's records.
void starSlots()
{
    // One record with its fields filled in, used again for the refresh below; the records made
    // from a bare id show the fixture's defaults beside it.
    startest::Record r;
    r.openID = 2003;
    r.repu = 500;
    r.item = 21152;
    r.itemNum = 3;
    r.attris[13] = 9;
    r.attack = 120;
    r.hp = 900;
    put("starslots", "info_two", hex("00 02 00 02 " + startest::record(r) + startest::record(2004)));
    // Announces two records, then gives one whole and the first four bytes of another, 00 00 0B
    // B9, which is 3001.
    put("starslots", "info_cut", hex("00 01 00 02 " + startest::record(3001) + "00 00 0B B9"));
    put("starslots", "openneed", hex("01 0A 00 01 86 A0"));
    put("starslots", "open_done", hex("02 01 05 " + startest::records({4001})));
    put("starslots", "open_refused", hex("02 02"));
    put("starslots", "refresh_done", hex("03 01 " + startest::record(r)));
    put("starslots", "refresh_refused", hex("03 07"));
    put("starslots", "activate_done", hex("04 01 " + startest::records({2001, 2002})));
    // A count of 65535 with one record behind it, so a reader that reserves or loops by the count
    // alone would run far past the data.
    put("starslots", "activate_count_too_big", hex("04 01 FF FF " + startest::record(1)));
}

// Treasure-robbing replies: a selector byte (0 10902, 1 10908, 2 10913,
// 3 10916, 4 10921), then the payload, from the treasure-robbing suite's records.
void treasureRob()
{
    // The two targets differ in what makes a record longer: the first has a name and a guild, the
    // second an empty name, which is near the smallest record the harness reckons with.
    robtest::Target a{11, "\xE7\x94\xB2", 14101};
    a.guild = "guild";
    const robtest::Target b{12, "", 14202};
    // The compose list names recipes 1, 7 and 2. The harness writes a table with recipes 1 and 2,
    // so 7 has no recipe there, and 200 is a state far outside the small values of the other two.
    put("treasurerob", "info", hex("00 00 00 04 B0 " + robtest::composeList({{1, 1, 11}, {7, 4, 44}, {2, 200, 9}})));
    put("treasurerob", "info_count_too_big", hex("00 00 00 00 05 FF FF 01 01 00 00 00 01"));
    put("treasurerob", "begin_done", hex("01 01 " + robtest::composeList({{2, 0, 0}})));
    put("treasurerob", "begin_refused", hex("01 03"));
    put("treasurerob", "targets", hex("02 01 " + robtest::targets({a, b}, false)));
    // The second record starts with 00 00 00 0C, the 12 of the second target, and stops one byte
    // later.
    put("treasurerob", "targets_cut", hex("02 01 00 02 " + robtest::target(a) + "00 00 00 0C 01"));
    put("treasurerob", "fight_won", hex("03 " + robtest::fightReply(1, 14101)));
    put("treasurerob", "fight_lost", hex("03 " + robtest::fightReply(0, 0)));
    put("treasurerob", "fight_no_marker", hex("03 00 00 00 00 01 00 00"));
    put("treasurerob", "fight_refused", hex("03 00 00 00 00 02"));
    // The flag picks the longer record form: the harness counts at least 26 bytes for a target of
    // this reply against 24 for the one above, so a list made with the wrong flag would be read
    // out of step.
    put("treasurerob", "rob_targets", hex("04 01 " + robtest::targets({a, b}, true)));
    put("treasurerob", "rob_targets_count_too_big", hex("04 01 FF FF " + robtest::target121(b)));
    put("treasurerob", "rob_targets_refused", hex("04 02"));
}

// Arena replies: a selector byte (0 10802, 1 10805), then the payload, from
// the arena suite's records.
void arena()
{
    arenatest::Entry a{601, 297, "\xE7\x94\xB2"};
    a.guild = "guild";
    const arenatest::Entry b{602, 12, ""};
    put("arena", "list", hex("00 " + arenatest::list(300, {a, b})));
    put("arena", "list_own_11", hex("00 " + arenatest::list(11, {b})));
    // Own rank 12, a count of 2, one whole entry, then 00 00 02 5A (602, the second entry's id)
    // and one more byte.
    put("arena", "list_cut", hex("00 00 0C 00 02 " + arenatest::entry(a) + "00 00 02 5A 01"));
    put("arena", "list_count_too_big", hex("00 01 2C FF FF " + arenatest::entry(b)));
    put("arena", "fight_won", hex("01 " + arenatest::fightReply(arenatest::fight(1), 120)));
    put("arena", "fight_lost", hex("01 " + arenatest::fightReply(arenatest::fight(0), 120)));
    put("arena", "fight_two_records", hex("01 01 00 02 " + arenatest::fight(1) + "00 78"));
    put("arena", "fight_no_record", hex("01 01 00 00"));
    // Has the same fight record as a complete reply but lacks the u16 that follows it, the 00 78
    // (120) seen at the end of the two-record seed.
    put("arena", "fight_no_rank", hex("01 01 00 01 " + arenatest::fight(1)));
    put("arena", "fight_rank_changed", hex("01 02"));
    put("arena", "fight_no_tries", hex("01 03"));
    // One row of 23 bytes: a name with its u16 length (3), a u32, a u16, the 64-bit number 12345
    // and a u32 time. The trailing space lets rows be joined directly.
    const std::string top = "00 03 E7 94 B2 00 00 00 05 00 01 00 00 00 00 00 00 30 39 65 53 F1 00 ";
    put("arena", "top8", hex("02 00 02 " + top + top));
    // The second name says it has three bytes and gets two, so the cut falls inside a text and not
    // between fields.
    put("arena", "top8_cut", hex("02 00 02 " + top + "00 03 E7 94"));
    put("arena", "top8_count_too_big", hex("02 FF FF " + top));
}

// Equipment enhance replies: a selector byte (0 10621, 1 10623), then the
// payload, from the level-enhance suite's replies (item 1 at level 10).
void enhance()
{
    // After the selector and the status 01 come the item's 64-bit id, 1, and the new level 00 0B,
    // 11. The cut seed below drops just the last byte, which splits the level in half.
    put("enhance", "one_level", hex("00 01 00 00 00 00 00 00 00 01 00 0B"));
    put("enhance", "one_level_cut", hex("00 01 00 00 00 00 00 00 00 01 00"));
    put("enhance", "one_level_refused", hex("00 05"));
    // The levels are 11, 13 and 14 after a count of 3, so they don't rise by one each time. The
    // next seed keeps the count of 3 and carries two levels.
    put("enhance", "steps", hex("01 01 00 00 00 00 00 00 00 01 00 03 00 0B 00 0D 00 0E"));
    put("enhance", "steps_cut", hex("01 01 00 00 00 00 00 00 00 01 00 03 00 0B 00 0C"));
    put("enhance", "no_step", hex("01 01 00 00 00 00 00 00 00 01 00 00"));
    put("enhance", "steps_count_too_big", hex("01 01 00 00 00 00 00 00 00 01 FF FF 00 0B"));
    put("enhance", "steps_refused", hex("01 02"));
}

// Shop replies: a selector byte (0 10702, 1 12002, 2 12004, 3 12008), then
// the payload, as in the shop suite's fixtures (goods 1 and 2 of shop 1,
// goods 2 of shop 2, box 24001 = 5D C1).
void shop()
{
    // One entry of each kind, 1 to 7, all five bytes long. Kinds 1 to 5 hold a u32 amount (00 00
    // 03 E8 is 1000); kinds 6 and 7 split the same four bytes into a u16 id and a u16 number (4A
    // 39 and 2).
    const std::string every = "01 00 00 03 E8 02 00 00 00 14 03 00 00 00 1E 04 00 00 00 28 05 00 00 00 32 "
                              "06 4A 39 00 02 07 27 11 00 01 ";
    std::string ten;
    for (int i = 1; i <= 10; ++i)
        ten += "06 4A 3" + std::to_string(i % 10) + " 00 0" + std::to_string(i % 10) + " ";
    // An offer is 18 bytes, a u16 id and four u32 fields. The second offer has zeros in all of
    // these but the last, 00 00 00 64, which is 100.
    const std::string offer1 = "5D C1 00 00 00 C7 00 00 07 08 65 53 F1 00 00 00 01 18 ";
    const std::string offer2 = "5D C2 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 64 ";
    put("shop", "counts", hex("00 00 02 00 01 00 02 00 01 00 02 00 02 00 02"));
    put("shop", "counts_none", hex("00 00 00"));
    // Two entries of three u16 values are announced; the second ends after two of them.
    put("shop", "counts_cut", hex("00 00 02 00 01 00 01 00 07 00 01 00 02"));
    put("shop", "counts_count_too_big", hex("00 FF FF 00 01 00 02 00 00"));
    put("shop", "box_every_kind", hex("01 01 00 07 " + every + "5D C1"));
    put("shop", "box_none", hex("01 01 00 00 5D C1"));
    // The unknown kind 8 stands between two known ones. Its entry is as long as theirs, so the
    // entries after it and the box id at the end still line up if it is skipped as five bytes.
    put("shop", "box_unknown_kind", hex("01 01 00 03 01 00 00 00 05 08 00 00 00 09 02 00 00 00 06 5D C1"));
    put("shop", "box_cut", hex("01 01 00 02 01 00 00 00 05 06 00"));
    put("shop", "box_refused", hex("01 02"));
    put("shop", "draw_ten", hex("02 01 00 0A " + ten));
    put("shop", "draw_unknown_kind", hex("02 01 00 03 03 00 00 00 08 09 00 00 00 01 03 00 00 00 09"));
    put("shop", "draw_count_too_big", hex("02 01 FF FF 07 27 12 00 01"));
    put("shop", "draw_no_gold", hex("02 02"));
    put("shop", "offers", hex("03 00 02 " + offer1 + offer2));
    put("shop", "offers_cut", hex("03 00 02 " + offer1 + "5D C1 00 00"));
    put("shop", "offers_none", hex("03 00 00"));
    put("shop", "offers_count_too_big", hex("03 FF FF " + offer2));
}

// Mission and online reward replies: a selector byte (0 13602, 1 13604,
// 2 14102, 3 14104), then the payload, from the reward suite's fixtures.
void tasks()
{
    // Entries are four bytes, a mission and a count. Mission 3 isn't in the two-row table the
    // harness writes, and it comes first with the largest count, 65535; missions 1 and 2 follow.
    put("tasks", "list", hex("00 00 03 00 03 FF FF 00 01 00 03 00 02 00 04"));
    put("tasks", "list_empty", hex("00 00 00"));
    // The same mission twice with the same count, to see whether the list ends up with one entry
    // or two.
    put("tasks", "list_duplicates", hex("00 00 02 00 01 00 03 00 01 00 03"));
    // Of three announced entries one is whole and the second is whole too only up to its last
    // byte, so the payload ends on an odd offset.
    put("tasks", "list_cut", hex("00 00 03 00 01 00 02 00 03 00"));
    put("tasks", "list_count_too_big", hex("00 FF FF 00 01 00 02"));
    put("tasks", "claim", hex("01 00 01"));
    put("tasks", "claim_refused", hex("01 00 00"));
    // 00 00 02 58 is 600 and 00 03 follows it; the rest is a reward bundle: five u32 amounts, a
    // count and item records of six bytes, then a count and general records of six bytes.
    put("tasks", "online_pending",
        hex("02 01 00 00 02 58 00 03 00 00 03 E8 00 00 00 00 00 00 00 00 00 00 00 32 00 00 00 00 "
            "00 02 2A F9 01 00 00 01 2E E1 01 00 00 02 00 01 00 00 00 01 27 11"));
    put("tasks", "online_none", hex("02 00"));
    put("tasks", "online_bundle_cut", hex("02 01 00 00 00 00 00 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                          "00 00 00 00 00 05 2A F9 01 00"));
    put("tasks", "online_count_too_big", hex("02 01 00 00 00 00 00 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                             "00 00 00 00 FF FF 2A F9 01 00 00 01"));
    put("tasks", "online_granted", hex("03 01"));
    put("tasks", "online_refused", hex("03 00"));
}

// Reward bundles, from the bundle suite's fixtures: empty, the five amounts,
// items and generals, and bundles cut short.
void rewardBundle()
{
    // The five u32 amounts, all zero, which come before the two counts in a bundle. The seeds that
    // use it can concentrate on the lists.
    const std::string none = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ";
    put("rewardbundle", "empty", hex(none + "00 00 00 00"));
    put("rewardbundle", "amounts", hex("00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 00"));
    // The third field of the second item is zero, and the two bytes BE EF come after the last
    // announced general, so the payload is longer than the bundle needs.
    put("rewardbundle", "items_and_generals",
        hex(none + "00 04 F6 22 05 02 00 02 F6 23 01 00 00 00 27 0F 01 00 00 07 F6 24 01 00 00 01 "
                   "00 02 00 03 00 0A 03 85 00 00 00 01 03 E7 BE EF"));
    // Two items announced, one whole, and the second breaks off after three of its six bytes.
    put("rewardbundle", "cut_in_an_item", hex(none + "00 02 F6 23 01 00 00 02 F6 22 01"));
    put("rewardbundle", "items_count_too_big", hex(none + "FF FF F6 23 01 00 00 02"));
    put("rewardbundle", "cut_in_a_general", hex(none + "00 00 00 02 00 00 00 01 03 85 00 00"));
}

// Raid replies: a selector byte (the index in fuzz_raid.cpp's table: 0 11213,
// 1 11214, 2 11218, 3 11203, 4 11202, 5 11244, 6 12501, 7 11312, 8 11314,
// 9 11305, 10 11322, 11 11371, 12 13404, 13 12413, 14 12418, 15 13410), then
// the payload, from the raid suite's fixtures.
void raid()
{
    using namespace raidtest;
    // The rows cover a multi-byte name and an empty one. The selectors in the seeds below are hex
    // text: reply 10 of the table is "0A" and reply 15 is "0F".
    const Harms two = {{"\xE5\x88\x98\xE5\xA4\x87", 300}, {"", 2}};
    put("raid", "last_win", hex("00 " + LastWin(40, 1800, 5000000, two, {"<&\"", ""})));
    put("raid", "last_win_empty", hex("00 " + LastWin(43, 61, 800, {}, {})));
    // The harm row is complete; what is cut is the second list, which promises two names and gives
    // one.
    put("raid", "last_win_cut", hex("00 " + U16(44) + U32(1) + U32(2) + HarmRows({{"a", 1}}) + U16(2) + Text("b")));
    put("raid", "last_win_count_too_big", hex("00 " + U16(1) + U32(1) + U32(2) + "FF FF " + Text("a") + U32(1)));
    put("raid", "last_fail", hex("01 " + U16(41) + U32(3600)));
    put("raid", "ranking", hex("02 " + HarmRows(two)));
    put("raid", "ranking_cut", hex("02 " + U16(2) + Text("a") + U32(9)));
    // 0x12345 doesn't fit in 16 bits: a reader that keeps just the low half would see 0x2345.
    put("raid", "state_big_rank", hex("03 " + U32(1500000) + U32(12345) + U32(0x12345) + U32(1700000100)));
    put("raid", "open", hex("04 " + U8(1) + U32(2000000) + U16(45) + U8(1) + U16(20) + U8(1) + U32(1700003600)));
    put("raid", "offline_on", hex("05 01 01"));
    put("raid", "offline_refused", hex("05 03"));
    put("raid", "online_other_event", hex("06 03 00"));
    put("raid", "yesterday_none", hex("07 " + RankList(4, {})));
    put("raid", "today", hex("08 " + RankList(2, {{"zhao", 30, 1001}, {"", 5, 1002}})));
    // The second of two rows has its name and nothing else, so the text is read and the numbers
    // behind it are missing.
    put("raid", "today_cut", hex("08 " + U8(1) + U16(2) + Text("a") + U16(1) + U32(1) + Text("b")));
    put("raid", "run_on", hex("09 " + RunOn(12, 5, 6, 70000, 3001, 3002, 3003, 2, 3, 1)));
    put("raid", "buy", hex("0A " + U8(1) + U8(9) + U32(60) + U16(7) + U16(8)));
    put("raid", "buy_refused", hex("0A 04"));
    put("raid", "claim", hex("0B " + CardClaim(0, {{2, 11001, 1, 0}, {3, 0, 50, 1}}, {{3, 0, 50, 0}})));
    put("raid", "changban_state", hex("0C " + CbInfo(3, 0, 1, 4001, 50, 7)));
    put("raid", "changban_refused", hex("0C 02"));
    put("raid", "nanman_last_win", hex("0D " + LastWin(60, 300, 3000, {{"m", 100}}, {"z"})));
    put("raid", "nanman_ranking", hex("0E " + HarmRows(two)));
    const Bundle first{100, 20, 0, 5, 0, {{11001, 2}}, {10003}};
    const Bundle second{0, 0, 30, 0, 7, {}, {}};
    put("raid", "pass_reward", hex("0F " + PassReward(1, {first, second})));
    put("raid", "pass_reward_refused", hex("0F " + PassReward(2, {first})));
    // The count is written by hand and just the bundle comes from the fixture, since the fixture
    // for the whole reply writes a count that matches.
    put("raid", "pass_reward_count_too_big", hex("0F 01 FF FF " + BundleHex(first)));
}

// The activity manager's harness: runs of messages (selector, u16 length,
// payload) made from the events suite's fixtures.
void activities()
{
    using namespace eventsdata;
    // Wraps a payload for a harness that reads several messages from one input. The payload is hex
    // text, so its byte length comes from converting it, not from size(): "01" has two characters
    // and yields the length 00 01.
    auto msg = [](int selector, const std::string& payloadHex) {
        const size_t n = zrtest::HexBytes(payloadHex).size();
        return U8(selector) + U16(n) + payloadHex;
    };
    const std::string items = U16(1) + U16(30001) + U8(2) + U8(3) + U16(5);
    const std::string generals = U16(1) + U16(4) + U16(12) + U16(10005);
    // Three costs, each with its own layout behind the kind byte: kind 1 has a u32, kind 6 a u16
    // id and a u16 number, and kind 9 stands alone at the end of the unit with no value.
    const std::string costs = U16(3) + U8(1) + U32(100) + U8(6) + U16(21300) + U16(3) + U8(9);
    const std::string unit = PlainUnit(4, "row", 5, 1, 2) + items + generals + costs;
    // Activity 4 is in both lists, 1 just in the first and 5 just in the second, so the second
    // message shows what happens to known, dropped and new entries.
    put("activities", "list_merge", hex(msg(0, ActivityList({{1, "a", "A"}, {4, "", "D"}})) +
                                        msg(0, ActivityList({{4, "", "D"}, {5, "", "E"}}))));
    put("activities", "info_units", hex(msg(1, ActivityInfo(2, 3, "text", {unit, PlainUnit(5) + NoItems()}, 1, 2, 3, 1))));
    // Three characters make a byte in this text, so 3 * 30 keeps 30 bytes. The cut comes before
    // msg measures the payload: the message length is correct and it is the reply inside that ends
    // early. The other framed cut seeds work the same way.
    put("activities", "info_cut", hex(msg(1, ActivityInfo(2, 3, "text", {unit}, 1, 2, 3, 0).substr(0, 3 * 30))));
    // The draw info comes first so that the pushes after it concern an activity, 4, that the
    // manager has been told about.
    put("activities", "draw_and_pushes",
        hex(msg(1, ActivityInfo(1, 2, "", {PlainUnit(4) + NoItems()}, 1, 2, 3, 0)) +
            msg(2, U8(1) + U16(1) + U16(4) + U16(2) + U16(1)) + msg(2, U8(0)) + msg(3, U16(1) + U16(4) + U16(6)) +
            msg(4, U16(1) + U32(120))));
    put("activities", "energy_claim",
        hex(msg(5, U16(4) + Window(1, 100, 200) + Window(2, 300, 400) + Window(3, 500, 600) + Window(4, 1, 2)) +
            msg(6, U8(1))));
    // The u32 values pack an id in the high half and a number in the low half: (10001 << 16) | 1
    // is 27110001 in hex, id 10001 once.
    put("activities", "audience",
        hex(msg(7, Audience(0, 255, 0, 0, "曹操")) + msg(9, U8(1) + U16(2) + U8(1) + U32(0) + U32(1000) + U8(7) +
                                                           U32(0) + U32((10001u << 16) | 1)) +
            msg(8, U8(1) + U16(1) + U8(6) + U32((21300u << 16) | 2)) + msg(7, Audience(1, 1, 1, 1, ""))));
}

// Guild replies: a selector byte (the reply's place among the guild
// manager's 28 ids, as fuzz_guild.cpp lists them), then the payload, from the
// guild suite's records.
void guild()
{
    guildtest::Info g;
    g.level = 3;
    g.experience = 3500;
    g.notice = "\xE5\x85\xAC\xE5\x91\x8A";
    // Four rows with different second and third numbers, so that any ordering of the members has
    // something to sort; the notice above is UTF-8 text of two characters.
    g.members = {{2, "b", 1, 40}, {3, "c", 2, 30}, {4, "d", 0, 30, 1}};
    // The whole guild record is built once and reused, because several replies (create, agree,
    // info, kicked, left, changed) carry it behind different leading bytes.
    const std::string block = guildtest::info(g);
    const std::string page = guildtest::guilds({{101, "x"}, {102, "y", "z", 3, 0}});
    put("guild", "list", hex("00 00 " + page));
    // The length is taken from the end of the text, so the first records stay whole and just the
    // last one suffers.
    put("guild", "list_cut", hex("00 00 " + page.substr(0, page.size() - 9)));
    put("guild", "list_count_too_big", hex("00 00 FF FF " + guildtest::guild({103})));
    put("guild", "create", hex("01 00 " + block + zrtest::HexOf(600, 4)));
    put("guild", "create_protected", hex("01 09 " + block));
    put("guild", "create_cut", hex("01 00 " + block.substr(0, block.size() / 2)));
    put("guild", "agree", hex("04 00 00 " + block));
    put("guild", "info", hex("06 00 " + block));
    put("guild", "kicked", hex("07 00 00 " + block));
    put("guild", "left", hex("09 00 00 " + block));
    put("guild", "requests", hex("0B 00 00 03 " + guildtest::request({11, 3}) + guildtest::request({12, 1}) + guildtest::request({13, 2})));
    put("guild", "requests_cut", hex("0B 00 00 02 " + guildtest::request({11, 3}) + "00 00"));
    put("guild", "log", hex("0D 00 00 02 " + zrtest::HexOf(5, 4) + guildtest::str("x") + zrtest::HexOf(6, 4) + guildtest::str("")));
    // A building with items, a second one with defaults, and a log of two names. The cut seed
    // takes 30 characters off the end, which lands in the later parts of the reply.
    const std::string building = guildtest::buildingInfo(
        1, {{1, 1, 10, 1, 1, 0, 0, 0, 0, 5, {{21153, 2}, {20001, 1}}, {{5001}}}, {2}, {1, 2}}, {{"a", 1}, {"b", 9}});
    put("guild", "building", hex("0E " + building));
    put("guild", "building_cut", hex("0E " + building.substr(0, building.size() - 30)));
    put("guild", "experience", hex("10 00 00 10 00 00 05"));
    put("guild", "search", hex("11 01 " + page));
    put("guild", "changed", hex("13 " + block));
    put("guild", "gift_claimed", hex("15 01"));
    put("guild", "sent_list", hex("16 00 02 00 00 00 01 00 00 00 03"));
    put("guild", "permissions", hex("17 00 04 01 0A 0C 63"));
    // Three names of which the middle one is 00 00, a length of zero with no text behind it.
    put("guild", "gifts", hex("18 00 03 " + guildtest::str("a") + "00 00 " + guildtest::str("c")));
    put("guild", "contribution_log", hex("19 00 02 " + guildtest::str("a") + "00 01 " + guildtest::str("b")));
    put("guild", "rice", hex("1B 00 00 00 00 00 01 00 00"));
}


// The timed events' harnesses: runs of messages (selector, u16 length,
// payload) made from the timed events suite's fixtures.
void timedEvents()
{
    using namespace timedtest;
    // The same framing as for the activities, made with this suite's own U8 and U16. An empty
    // payload is allowed and gives the length 0.
    auto msg = [](int selector, const std::string& payloadHex) {
        const size_t n = zrtest::HexBytes(payloadHex).size();
        return U8(selector) + U16(n) + payloadHex;
    };
    Bundle bundle;
    bundle.gold = 500;
    bundle.items = {{11001, 2}};
    bundle.gers = {10005};
    CrackerState state;
    state.serverCount = 300;
    const std::string open = CrackerOpen(state);
    put("firecracker", "open_sync_setoff",
        hex(msg(0, open) + msg(1, U32(650) + U8(14)) + msg(2, U8(1) + U32(11) + U16(40) + U8(1) + U16(1) + BundleHex(bundle))));
    put("firecracker", "open_closed", hex(msg(0, open) + msg(0, U8(0))));
    // Drops the last three bytes of the open reply, at three characters a byte.
    put("firecracker", "open_cut", hex(msg(0, open.substr(0, open.size() - 3 * 3))));
    const std::string ranks = CrackerRanks({{1, "a", 900, true, bundle}, {2, "", 800, false, {}}});
    put("firecracker", "ranks", hex(msg(3, ranks) + msg(3, ranks)));
    put("firecracker", "ranks_cut", hex(msg(3, ranks.substr(0, ranks.size() - 3 * 4))));
    // substr(6) removes the fixture's own count, two bytes written as "00 01 ", and FF FF takes
    // its place, so one rank stands behind a count of 65535.
    put("firecracker", "ranks_count_too_big", hex(msg(3, "FF FF " + CrackerRanks({{3, "c", 1, false, {}}}).substr(6))));
    put("firecracker", "claims", hex(msg(4, U8(1) + U16(1) + BundleHex(bundle)) + msg(4, U8(4))));

    PrayInfo info;
    // One reward of each kind from 1 to 7. Kinds 6 and 7 pack an id and a number into the u32:
    // (100 << 16) | 3 is 00640003 in hex.
    const std::vector<std::pair<unsigned char, unsigned int>> all = {
        {1, 100}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {6, (100u << 16) | 3}, {7, (100u << 16) | 3}};
    put("pray", "info_prays", hex(msg(0, PrayInfoHex(info)) + msg(1, PrayRewards(false, all)) + msg(2, PrayRewards(true, all))));
    put("pray", "info_cut", hex(msg(0, PrayInfoHex(info).substr(0, 3 * 40))));
    // Kind 9 stands between two good rewards, so it shows what becomes of the one after it.
    put("pray", "bad_kind", hex(msg(1, PrayRewards(false, {{2, 5}, {9, 1}, {1, 7}}))));
    put("pray", "failures", hex(msg(1, U8(2)) + msg(2, U8(3)) + msg(1, U8(4)) + msg(5, U8(2)) + msg(5, U8(3))));
    put("pray", "ticker_ranks",
        hex(msg(3, PrayTicker({{1, 500, "a"}, {2, 400, ""}})) + msg(4, PrayRanks({{7, 1, 900, "a", bundle}, {0, 2, 8, "", {}}}))));
    put("pray", "ranks_count_too_big", hex(msg(4, "FF FF " + PrayRanks({{0, 1, 1, "b", {}}}).substr(6))));

    const Turn first{{{1, 1, 2, 3, 11001}}, {{1, 1, 4, 0, 111}}};
    const Turn second{{{2, 3, 0, 0, 0}, {16, 1, 1, 1, 10001}}, {{2, 1, 4, 0, 222}, {16, 1, 5, 0, 333}}};
    // Two turns in the last message give the harness a queue to take from one by one, and the
    // second turn has cards at positions 2 and 16, the latter being the highest the harness
    // accepts.
    put("treasurehouse", "list_explore",
        hex(msg(1, U8(1)) + msg(0, HouseList(HouseState())) + msg(2, Explore(false, 2, {first})) +
            msg(3, Explore(true, 3, {first, second}))));
    put("treasurehouse", "explore_cut", hex(msg(2, Explore(false, 2, {first, second}).substr(0, 3 * 20))));
    // Position 17 is one past the board, whose positions run from 1 to 16 in the harness's own
    // check. The next message sends 17 cards, one more than the board holds, all for position 5.
    put("treasurehouse", "refresh_boxes",
        hex(msg(4, U8(1) + Cards({{2, 1, 4, 0, 22}, {17, 1, 4, 0, 66}})) + msg(4, U8(1) + Cards(std::vector<Card>(17, Card{5, 1, 4, 0, 55}))) +
            msg(5, U8(1) + U16(2) + U8(1) + U8(0) + U8(9) + U8(0))));
    const Ranker self{0, 7, 450, "me", bundle};
    put("treasurehouse", "ranks",
        hex(msg(6, HouseRanks(1, self, {{1, 1, 900, "a", bundle}, {0, 2, 800, "", {}}})) +
            msg(6, HouseRanks(0, self, {{0, 1, 5, "b", {}}})) + msg(7, U8(1) + U8(4) + BundleHex(bundle)) +
            msg(7, U8(1) + U8(2) + BundleHex(bundle))));
    // 21 rows, one more than the 20 the harness allows the manager to report as rank count.
    put("treasurehouse", "ranks_too_many", hex(msg(6, HouseRanks(1, self, std::vector<Ranker>(21, Ranker{0, 9, 9, "x", {}})))));
    std::vector<BaseBox> seven;
    // Seven boxes with marks from 100 to 700, while the harness asks for the previews of six; the
    // message after it replaces them with a single box.
    for (unsigned char i = 1; i <= 7; ++i)
        seven.push_back({i, i * 100u, bundle});
    put("treasurehouse", "base_boxes", hex(msg(8, BaseBoxes(seven)) + msg(8, BaseBoxes({{1, 50, {}}})) + msg(9, "")));
}

// The mail suite's lists: the first byte picks the reply (0 11402, 1 11431,
// 2 11502, 3 11511, 4 11421, 5 11531).
void mail()
{
    namespace m = mailtest;
    m::Mail a;
    // Just the top and the lowest bit are set, so the id turns negative in a signed 64-bit number
    // and shrinks to 1 if cut to 32 bits.
    a.uid = 0x8000000000000001ull;
    a.kind = 2;
    a.name = "\xE7\x94\xB2";
    // Looks like printf conversions but is ordinary mail text. The item id below comes twice, with
    // 5 and with 7.
    a.content = "%s%n%x";
    a.attachments = true;
    a.items = {{21100, 5}, {21100, 7}};
    a.generals = {{10001, 1}};
    m::Mail b;
    b.uid = 5;
    b.kind = 7;
    const m::Report r{9, 0x90, "\xE4\xB9\x99", 3, 0, 236};
    const m::Report q{9, 0x20, "", 3, 0, 21100};
    put("mail", "list", hex("00 " + m::infoReply(1, true, {a, b}, {1, 2, 3, 4, 5, 6, 7})));
    put("mail", "list_table_6", hex("00 " + m::infoReply(6, false, {b})));
    put("mail", "list_failed", hex("00 05"));
    // Says two mails and carries one. There is no outer length here: the input is the selector and
    // then the payload up to its end.
    put("mail", "list_cut", hex("00 01 01 00 00 02 " + m::mailBytes(a)));
    put("mail", "more", hex("01 01 02 " + m::mailList({b, a}) + " " + m::counts({0, 1})));
    put("mail", "reports", hex("02 " + m::histReply(4, true, {r, q}, 2)));
    // The first six characters of the fixture's list are its count and make way for FF FF.
    put("mail", "reports_count_too_big", hex("02 05 00 FF FF " + m::reportList({r}).substr(6)));
    put("mail", "more_reports", hex("03 05 " + m::reportList({q}) + " 00 01"));
    put("mail", "unread", hex("04 " + m::counts({1, 2, 3, 4, 5, 6, 7})));
    put("mail", "unread_push", hex("05 04 00 02"));
}

// The ranking events' replies, from the ranking suite's entries and bundles.
void rankMatch()
{
    using namespace rankdata;
    auto msg = [](int selector, const std::string& payloadHex) {
        const size_t n = zrtest::HexBytes(payloadHex).size();
        return U8(selector) + U16(n) + payloadHex;
    };
    Bundle goldAndItem;
    goldAndItem.gold = 50;
    goldAndItem.items = {{13001, 2}};
    Bundle threeAmounts;
    threeAmounts.coin = 100;
    threeAmounts.roleExp = 200;
    threeAmounts.reputation = 300;
    threeAmounts.items = {{14001, 1}};
    threeAmounts.generals = {10001};
    Bundle oneGeneral;
    oneGeneral.generals = {10002};
    // This id is larger than 32 bits can hold, unlike the two small ones after it; the third entry
    // has an empty name and a bundle without amounts.
    const std::string a = Unit(123456789012ull, 3, "\xE7\x94\xB2", goldAndItem);
    const std::string b = Unit(777, 9, "next", threeAmounts);
    const std::string c = Unit(5, 1, "", oneGeneral);
    put("rankmatch", "open_then_refresh", hex(msg(0, Open(1700000100, 1700000200, {a, b})) + msg(1, List({c}))));
    put("rankmatch", "level_open_empty_refresh", hex(msg(2, Open(10, 20, {c, a, b})) + msg(3, List({}))));
    // size() / 3 is the number of bytes, half of these are kept, and * 3 goes back to characters,
    // so the cut never splits a byte: 100 characters give 33 bytes, 16 are kept, 48 characters.
    // The count of 3 stays, with one and a half entries behind it.
    put("rankmatch", "cut_inside_an_entry", hex(msg(1, U16(3) + a + b.substr(0, b.size() / 3 / 2 * 3))));
    put("rankmatch", "count_too_big", hex(msg(3, U16(0xFFFF) + c)));
    // Ends halfway through the second time, before any count is read.
    put("rankmatch", "open_cut_in_times", hex(msg(0, U32(1) + U16(2))));
}

// The friend replies, from the friend suite's records.
void friends()
{
    using namespace friendwire;
    // A record without the guild field is shorter than the others. The names here are typed as
    // characters and not as escapes, so the seeds' bytes depend on this source being saved as
    // UTF-8.
    Player noGuild = player(8, "末");
    noGuild.withGuild = false;
    const std::string two = list({player(5, "甲", "青龙会"), player(6, "乙")});
    put("friend", "friends", hex("00 01 " + two));
    put("friend", "enemies", hex("00 02 " + list({player(9, "敌")})));
    put("friend", "bare_count", hex("00 01 FF FF"));
    put("friend", "cut_in_a_record", hex("00 01 00 02 " + record(player(7, "全")) + " 00 00 00 09 01"));
    // The short record comes last, so a reader looking for the guild text finds the end of the
    // payload instead of a next record.
    put("friend", "last_without_guild", hex("00 01 00 02 " + record(player(7, "全")) + " " + record(noGuild)));
    put("friend", "recommended", hex("01 " + two));
    put("friend", "search_empty", hex("02 00 00"));
    put("friend", "push_without_guild", hex("03 01 " + record(noGuild)));
    put("friend", "delete", hex("04 01 01 00 00 00 05"));
    put("friend", "add_result", hex("05 04"));
}

// The chat suite's records: the first byte picks the reply (0 12603, 1 12609,
// 2 12607, 3 12602).
void chat()
{
    namespace c = chattest;
    const c::Said world{1, "\xE7\x94\xB2", "\xE4\xBD\xA0\xE5\xA5\xBD", 1700000000ull, 11, 1, 0};
    // The text has printf conversions and a fragment in the style of the markup seeds, both sent
    // as plain chat text.
    const c::Said guild{3, "\xE4\xB9\x99", "%s%n%x<prop ffff0000-40>", 1700000001ull, 12, 0, 1};
    const c::Said nameless{1, "", "x", 5, 13};
    const c::Said other{2, "\xE4\xB8\x99", "y", 6, 14};
    put("chat", "push_world", hex("00 " + c::record(world)));
    put("chat", "push_guild_markup", hex("00 " + c::record(guild)));
    put("chat", "push_cut", hex("00 " + c::record(world).substr(0, 30)));
    // The first record appears twice and one sender has no name, so the list tests repeats and
    // empty texts together.
    put("chat", "recent", hex("01 " + c::recentList(1, {world, nameless, world, other, guild})));
    put("chat", "recent_count_too_big", hex("01 03 FF FF " + c::record(guild)));
    put("chat", "gag_list", hex("02 00 03 " + c::str("\xE7\x94\xB2") + " 00 00 " + c::str("b")));
    // The first name claims nine bytes and has one, E5, the start of a multi-byte character.
    put("chat", "gag_list_cut", hex("02 00 02 00 09 E5"));
    put("chat", "talk_result", hex("03 07 01"));
}

// Warehouse replies: the first byte picks 13258, 13260, 13262 or 13263 (modulo 4).
void guildStore()
{
    using storetest::Entry;
    const std::string info = storetest::info(2, 20, 3, {{5, 11001, 1, {7, 8, 9}}, {6, 10004, 2, {}}, {7, 11002, 1, {1}}});
    put("guildstore", "info", hex("00 " + info));
    put("guildstore", "info_cut", hex("00 " + info.substr(0, info.size() - 10)));
    put("guildstore", "info_refused", hex("00 00 02 0014"));
    put("guildstore", "info_count_too_big", hex("00 01 01 0014 00000001 FFFF " + storetest::entry({9, 11001, 1, {}})));
    // The count that is too big sits one level down: the list holds one entry, and it is that
    // entry's applicant list that claims FFFF and has a single id.
    put("guildstore", "info_applicants_too_many", hex("00 01 01 0014 00000001 0001 " + zrtest::HexOf(9, 8) + "2AF9 01 FFFF 00000003"));
    put("guildstore", "apply_refused", hex("01 07"));
    put("guildstore", "assign_granted", hex("02 01"));
    put("guildstore", "push_add", hex("03 " + storetest::push(30, 1, "0001 2AF9 0002")));
    put("guildstore", "push_remove", hex("03 " + storetest::push(1, 2)));
    put("guildstore", "push_apply", hex("03 " + storetest::push(2, 3, storetest::roleIDs({3, 4, 5}))));
    put("guildstore", "push_withdraw", hex("03 " + storetest::push(1, 4, storetest::roleIDs({2, 6}))));
    // The same oversized applicant count, this time arriving through a push instead of the full
    // list.
    put("guildstore", "push_apply_cut", hex("03 " + storetest::push(1, 3, "FFFF 00000003")));
    put("guildstore", "push_unknown_uid", hex("03 " + storetest::push(99, 3, storetest::roleIDs({3}))));
}

// The guild tech, secret shop and all-zone rank harness: the selector byte,
// then the payload, from the tech, shop and rank suites' fixtures.
void guildTech()
{
    using namespace techtest;
    const std::string techs = techInfo({{1005, 7, 1450}, {1003, 3, 300}});
    put("guildtech", "tech_info", hex("00 " + techs));
    // This fixture writes its count as "0002" without spaces, so substr(4) removes it, where the
    // spaced fixtures elsewhere need substr(6). The new count 3 covers the two whole entries and
    // 03 ED 00, the id 1005 and half of a level.
    put("guildtech", "tech_info_cut", hex("00 0003 " + techs.substr(4) + "03 ED 00"));
    put("guildtech", "tech_info_count_too_big", hex("00 FFFF " + techs.substr(4)));
    put("guildtech", "tech_uplevel", hex("01 01 03EB 0004"));
    put("guildtech", "tech_refused", hex("01 04"));
    put("guildtech", "shop_info", hex("02 " + shopInfo(900, {9101, 9102, 9103})));
    put("guildtech", "shop_info_cut", hex("02 " + shopInfo(900, {9101, 9102, 9103}).substr(0, 22)));
    put("guildtech", "shop_bought", hex("03 01"));
    // 00000384 is 900, and the two ids 238E and 238F are 9102 and 9103, goods that the shop info
    // seed lists as well.
    put("guildtech", "shop_refreshed", hex("04 01 00000384 0002 238E 238F"));
    put("guildtech", "shop_refresh_refused", hex("04 02"));
    put("guildtech", "shop_auto_refresh", hex("05 00000384 0001 2394"));
    put("guildtech", "bought_counts", hex("06 " + boughtCounts({{9001, 501, 1}, {1, 501, 3}, {9001, 502, 2}})));
    put("guildtech", "bought_counts_count_too_big", hex("06 FFFF 2329 01F5 0001"));
    const std::string ranks = rankList({{71, 1, 5, 1, "a", "b"}, {72, 2, 4, 2, "", "c"}});
    put("guildtech", "rank", hex("07 " + ranks));
    put("guildtech", "rank_cut", hex("07 " + ranks.substr(0, ranks.size() - 6)));
    put("guildtech", "rank_count_too_big", hex("07 FFFF " + ranks.substr(4)));
}

// The gift money, returning-player and divining replies as fuzz_eventsgift reads
// them: a selector byte, a u16 length, the payload.
void eventsGift()
{
    using namespace giftdata;
    auto msg = [](int selector, const std::string& payload) {
        return U8(selector) + U16(zrtest::HexBytes(payload).size()) + payload;
    };
    const std::string info = RebateInfo(1, "\xE7\xBA\xA2\xE5\x8C\x85", "d", "event_icon_recharge.png", 1700000000,
                                        1700090061, {Rebate(7, "a", 3, {{2, 10, 1234}, {1, 15, 1000}}),
                                                     Rebate(3, "b", 6, {{3, 255, 20000000}})});
    put("eventsgift", "rebate_info_then_claim", hex(msg(0, info) + msg(1, RebateClaimed({{100, 0, 20}}))));
    // Halves the reply on a byte boundary, as in the ranking seeds; msg then writes the length of
    // what is left.
    put("eventsgift", "rebate_info_cut", hex(msg(0, info.substr(0, info.size() / 3 / 2 * 3))));
    put("eventsgift", "rebate_count_too_big", hex(msg(0, U8(1) + U16(0) + U16(0) + U16(0) + U32(1) + U32(2) + U16(0xFFFF))));
    Bundle gold;
    gold.gold = 50;
    Bundle many;
    many.coin = 1;
    many.items = {{14001, 2}};
    many.generals = {10001};
    const std::string iback = Iback(5, 1700000050, 1700000100, 3, 640, {{1, gold}, {2, many}}, {1});
    // The order tells a whole story: info first, so that the claim and the pushes have something
    // to act on, and at the end an info reply of a single zero byte.
    put("eventsgift", "iback_info_claim_push", hex(msg(2, iback) + msg(3, U8(1)) + msg(4, U8(9) + U32(3000)) +
                                                   msg(5, U8(2) + U8(4)) + msg(2, U8(0))));
    put("eventsgift", "iback_cut", hex(msg(2, iback.substr(0, iback.size() / 3 / 2 * 3))));
    put("eventsgift", "iback_counts_too_big", hex(msg(2, U8(1) + U8(1) + U32(1) + U32(2) + U8(0) + U8(0) + U8(3) +
                                                         U32(0) + U16(0xFFFF))));
    // Starts with the info the later results build on and ends with a one-byte info reply, so the
    // state is both filled and answered with nothing.
    put("eventsgift", "augur_round", hex(msg(6, AugurInfo({5, 2, 1, 3, 1, 50, 120, 1000, 1})) + msg(7, U8(1) + U32(300)) +
                                         msg(8, U8(2) + U32(40) + U32(50)) + msg(8, U8(1) + U32(1450)) +
                                         msg(6, U8(0))));
}

}  // namespace

// The invited players' lists, from the invitation suite's records.
void invites()
{
    // Builds one row: id, a byte, the fixed bytes 12 00, the name with its length, a byte. This
    // harness has no selector: each seed starts directly with the u16 count.
    auto entry = [](unsigned int id, int male, int paid, const std::string& name) {
        return zrtest::HexOf(id, 4) + " " + zrtest::HexOf(male, 1) + " 12 00 " + friendwire::str(name) + " " +
               zrtest::HexOf(paid, 1);
    };
    // The first id has its top bit set and would turn negative as a signed int. The byte after the
    // id takes the values 1, 2 and 0, and the last name is empty.
    put("invite", "three", hex("00 03 " + entry(0x80000001u, 1, 1, "新兵甲") + " " + entry(2, 2, 2, "新兵乙") + " " +
                               entry(3, 0, 0, "")));
    put("invite", "empty", hex("00 00"));
    put("invite", "bare_count", hex("FF FF"));
    put("invite", "cut_in_a_record", hex("00 02 " + entry(5, 1, 0, "全") + " 00 00 00 09 01"));
}

// The guild boss replies and pushes as fuzz_guildboss reads them: a selector
// byte, a u16 length, the payload, from the boss suites' fixtures.
void guildBoss()
{
    using namespace bosstest;
    // h takes a value and a width in bytes, so h(..., 2) is the u16 length that frames the
    // payload.
    auto msg = [](int selector, const std::string& payload) {
        return h(selector, 1) + h(zrtest::HexBytes(payload).size(), 2) + payload;
    };
    Slot a;
    a.pos = 2;
    a.state = 3;
    a.level = 2;
    a.startTime = 1700000000;
    a.curHp = 150;
    a.maxHp = 600;
    a.fightDuration = 3600;
    Slot b;
    b.pos = 1;
    b.state = 1;
    // Needs more than 32 bits: cut to 32 it would be 5, a believable number, so the loss would be
    // easy to miss. The ranks and the attack push use the same trick.
    b.curHp = (1ull << 32) + 5;
    const std::string slots = baseInfo({a, b});
    const std::string ranks = rankList({{77, 1, (1ull << 32) + 5, "name"}, {78, 11, 9, ""}});
    // The slots have to come first, since the pushes after them carry just small changes. The last
    // two messages have no payload at all.
    put("guildboss", "slots_then_pushes",
        hex(msg(0, slots) + msg(5, "02 01") + msg(2, "01") + msg(3, "02 " + h(5, 8) + h(600, 8)) + msg(6, "") +
            msg(7, "")));
    put("guildboss", "slots_cut", hex(msg(0, slots.substr(0, slots.size() - 12))));
    put("guildboss", "slots_count_too_big", hex(msg(0, "01 FFFF " + slot(a))));
    put("guildboss", "slots_refused", hex(msg(0, "00")));
    put("guildboss", "ranks", hex(msg(1, ranks)));
    put("guildboss", "ranks_cut", hex(msg(1, ranks.substr(0, ranks.size() - 6))));
    put("guildboss", "ranks_count_too_big", hex(msg(1, "01 07 FFFF " + rank({1, 1, 1, "x"}))));
    put("guildboss", "attack_push", hex(msg(4, attackPush("name", (1ull << 32) + 7, 2))));
}

// The god challenge's replies as fuzz_god reads them: a selector byte, a u16
// length, the payload.
void god()
{
    using namespace godtest;
    auto msg = [](int selector, const std::string& payload) {
        return U8(selector) + U16(zrtest::HexBytes(payload).size()) + payload;
    };
    Gain gain;
    gain.coin = 1200;
    gain.exp = 300;
    gain.items = {{11002, 2}, {13001, 1}};
    gain.generals = {10003};
    // A reply with ten fights, built once and then used whole, halved and with a false count.
    const std::string ten = TenTimes(TenFights());
    put("god", "counters_choice", hex(msg(0, Counters(3, 5, 2, 20)) + msg(1, "02") + msg(1, "01")));
    put("god", "once_won_lost", hex(msg(2, Once(true, gain)) + msg(2, Once(false, Gain()))));
    put("god", "once_refused_cut", hex(msg(2, "02") + msg(2, Once(true, gain).substr(0, 3 * 20))));
    put("god", "ten_times", hex(msg(3, ten) + msg(0, Counters(0, 0, 1, 20))));
    put("god", "ten_times_cut", hex(msg(3, ten.substr(0, ten.size() / 3 / 2 * 3))));
    // substr(3 * 3) drops the first three bytes, the status and the u16 count, which are written
    // anew in front with a count of 65535.
    put("god", "ten_count_too_big", hex(msg(3, U8(1) + U16(0xFFFF) + ten.substr(3 * 3))));
    // A refusal of one byte, and a success with a count of zero: two ways to get no fights.
    put("god", "ten_refused_empty", hex(msg(3, "04") + msg(3, U8(1) + U16(0))));
}

// The guild war harness: a run of messages, each a selector byte, a u16
// length and the payload, from the war suite's fixtures.
void guildWar()
{
    using namespace wartest;
    auto msg = [](int selector, const std::string& payload) {
        return HexOf(selector, 1) + HexOf(zrtest::HexBytes(payload).size(), 2) + payload;
    };
    Guild own;
    // Fighter 12 exists on both sides, here and in the enemy's list, so a lookup by id alone could
    // find the wrong one.
    own.fighters = {{2, "演示主公", 3}, {11, "张辽", 2}, {12, "许褚", 1}, {13, "典韦", 2}};
    Guild enemy;
    enemy.serverId = 4;
    enemy.fighters = {{12, "敌", 1}, {21, "敌二", 0, 1, 3, 0, 0}};
    const std::string sides = fighters(own, enemy);
    const std::string list = records({{2, 2, "甲", "乙", "龙骧营", 7, 2, 12}, {0, 1, "丙", "", "", 9, 21, 11}});
    put("guildwar", "info", hex(msg(0, info(Info()))));
    put("guildwar", "info_refused", hex(msg(0, "03")));
    put("guildwar", "sign_then_push", hex(msg(1, "01") + msg(8, "00")));
    put("guildwar", "fighters", hex(msg(2, sides)));
    put("guildwar", "fighters_cut", hex(msg(2, cut(sides, 40))));
    put("guildwar", "fighters_count_too_big", hex(msg(2, "01 FFFF 00000007")));
    put("guildwar", "fighters_refused", hex(msg(2, "05")));
    put("guildwar", "attack_refused", hex(msg(3, "04")));
    put("guildwar", "result_two", hex(msg(4, "01 0002" + outcome(Outcome()) + outcome(Outcome()))));
    put("guildwar", "result_none", hex(msg(4, "01 0000")));
    put("guildwar", "result_refused", hex(msg(4, "06")));
    put("guildwar", "record_list", hex(msg(5, "01" + list) + msg(9, list)));
    put("guildwar", "record_list_cut", hex(msg(9, cut(list, 30))));
    put("guildwar", "history", hex(msg(6, list)));
    // The fighters are sent before the star push that names fighter 12, so that the push meets a
    // loaded list; the cut push below is sent with nothing before it.
    put("guildwar", "star_push", hex(msg(2, sides) + msg(7, starPush(2, 12, 3) + record(Record()))));
    put("guildwar", "star_push_cut", hex(msg(7, "00000002 0000")));
}

// The exploration replies as fuzz_explore reads them: a selector byte (0x40 a
// purchase first, 0x80 a refresh first), a u16 length, the payload.
void explore()
{
    // No fixture namespace is used in this function, so the fixed-width helpers are made here from
    // HexOf, whose second argument is the width in bytes.
    auto U8 = [](unsigned long long v) { return zrtest::HexOf(v, 1); };
    auto U16 = [](unsigned long long v) { return zrtest::HexOf(v, 2); };
    auto U32 = [](unsigned long long v) { return zrtest::HexOf(v, 4); };
    auto msg = [&](int selector, const std::string& payload) {
        return U8(selector) + U16(zrtest::HexBytes(payload).size()) + payload;
    };
    auto entry = [&](int id, unsigned close, unsigned end, int collected) {
        return U16(id) + U32(close) + U32(end) + U8(collected);
    };
    const std::string trailer = U32(10) + U32(20) + U32(30) + U8(2);
    put("explore", "step_found_two", hex(msg(0, U8(1) + U16(2) + entry(1, 500, 0, 0) + entry(2, 600, 700, 1) + trailer)));
    // The refusal 3 has a stray byte behind it, while the reply with status 6 still carries a full
    // list and the trailer.
    put("explore", "step_refused", hex(msg(0, U8(3) + "FF") + msg(0, U8(6) + U16(1) + entry(3, 1, 1, 0) + trailer)));
    put("explore", "list_then_states", hex(msg(3, U16(2) + entry(1, 900, 0, 0) + entry(3, 0, 800, 1)) +
                                           msg(1, U16(1) + U16(2) + U16(11) + U8(3) + U16(12) + U8(0) + U8(2)) +
                                           msg(2, U16(1)) + msg(4, U8(5)) + msg(5, U8(2))));
    put("explore", "list_count_too_big", hex(msg(3, U16(0xFFFF) + entry(1, 1, 1, 1))));
    // An offer is a u16 id, a u32 and a counted list of u16 values: two of them here, one in the
    // next line.
    const std::string ger = U16(32) + U32(5000) + U16(2) + U16(3) + U16(4);
    const std::string item = U16(31) + U32(6000) + U16(1) + U16(5);
    // The selector's high bits are flags over the reply number: 0x47 is 0x40 + 7, reply 7 after a
    // purchase. In the pushes below, 0x8A is 0x80 + 10, reply 10 after a refresh. Plain 7 and 10
    // are there as well, so both paths get a seed.
    put("explore", "shops", hex(msg(8, U16(2) + ger + item) + msg(6, U16(2) + U16(32) + U16(3) + U16(1) + U16(31) +
                                                                  U16(5) + U16(2)) +
                                msg(0x47, U8(1)) + msg(0x47, U8(9)) + msg(7, U8(1))));
    put("explore", "shop_pushes", hex(msg(9, item) + msg(9, ger) + msg(11, U16(99) + U32(1) + U16(0)) + msg(11, ger) +
                                      msg(0x8A, U8(1) + U16(1) + item) + msg(10, U8(1) + U16(1) + ger) +
                                      msg(0x8A, U8(2))));
    put("explore", "shop_offer_count_too_big", hex(msg(8, U16(1) + U16(32) + U32(1) + U16(0xFFFF) + U16(3))));
}

// Mining replies as a run of messages: selector (the manager's reply, modulo 16), u16 length, payload.
void miningReplies()
{
    using namespace minetest;
    auto msg = [](int selector, const std::string& payload) {
        return HexOf(selector, 1) + HexOf(zrtest::HexBytes(payload).size(), 2) + payload;
    };
    const std::string mineList = mines({{9, "张三", "李四", 40, 9000, 3, 5, 2, 1500, 4000, 1000}, {777, "我"}});
    // Mine 9 is in the list first, then it is sent again with new data, and last it is named by
    // its bare id behind a zero byte, so the later messages concern an entry already known.
    put("mining", "info_explore_detail",
        hex(msg(0, info(5000, 1000, 900, 1000, 5, 2, 3, 3)) + msg(1, mineList) + msg(12, "01 " + mine({9, "改"})) +
            msg(12, "00 00 00 00 09")));
    put("mining", "explore_cut", hex(msg(1, mines({{9, "张三"}, {10, "王五"}}).substr(0, 120))));
    put("mining", "explore_count_too_big", hex(msg(1, "FF FF " + mine({1, "a"}))));
    put("mining", "self_mine", hex(msg(2, selfMine(3, 7200, -42, {100, 200, 300}))));
    // The same one-byte reply comes twice in a row and then a different one, so repeated results
    // are covered too.
    put("mining", "partners_and_invites",
        hex(msg(4, partners({{21, "赵", 1, 20, 3000, 3, 2, ""}, {22, "钱", 2, 30, 4000, 3, 3, "青龙"}})) +
            msg(10, partners({{31, "孙"}})) + msg(9, "02") + msg(9, "02") + msg(9, "01") + msg(14, "01")));
    put("mining", "invite_and_withdraw", hex(msg(5, "01 00 00 00 2A") + msg(5, "00") + msg(6, "01")));
    // The first report id has the top bit of 64 set. A replay with one fight and one with none
    // follow the list.
    put("mining", "history_then_replay",
        hex(msg(7, reports({{0x8000000000000002ULL, 1, "甲", "替身", "乙"}, {3, 2, "丁", "", "丙"}})) +
            msg(8, "00 01 " + fight(1)) + msg(8, "00 00")));
    put("mining", "history_push_unread", hex(msg(11, "") + msg(13, "00 00 00 0C") + msg(15, HexOf(700, 4) + HexOf(100, 4))));
}

// Ladder-arena replies: runs of {selector (index into the manager's reply
// ids), u16 length, payload}, from the ladder suite's records.
void ladder()
{
    using namespace laddertest;
    auto msg = [](int selector, const std::string& payloadHex) {
        const size_t n = zrtest::HexBytes(payloadHex).size();
        return HexOf(selector, 1) + HexOf(n, 2) + payloadHex;
    };
    const Fighter self = {90001, "\xE6\xBC\x94", 7};
    const Fighter a = {501, "\xE7\x94\xB2", 3, 80, 1700000100, 4};
    const Fighter b = {502, "", 5};
    // The variable hides the fixture function of the same name, so the call below has to write
    // laddertest::info in full.
    Info info;
    info.fighters = {a, self, b};
    put("ladder", "info_lists", hex(msg(0, laddertest::info(info)) + msg(2, group({a, b})) +
                                    msg(3, list({a, b}, killBlock)) + msg(4, list({a}, comboBlock)) +
                                    msg(15, group({b}))));
    put("ladder", "records", hex(msg(10, "00 02" + own({}) + own({0, 0, ""})) + msg(11, "00 01" + pub({})) +
                                 msg(13, fight(1)) + msg(14, fight(0))));
    put("ladder", "challenge", hex(msg(8, challenge(1, 1, fight(1), 12, 70000, {a, self}, 3, 2)) +
                                   msg(8, challenge(0, 0, "", 3, 5, {b}, 0, 0)) + msg(8, "02")));
    put("ladder", "guess_reset_buy", hex(msg(5, "00 00 03 E8 01 00 00 00 0C 00 00 00 0D 00 02 00 00 03 E8 00 00 27 10") +
                                         msg(7, "01 65 5F 00 10" + group({a})) + msg(18, "00 07") + msg(18, "03") +
                                         msg(1, "03 01 2C 00 65 5F 00 10") + msg(19, "01") + msg(12, "05")));
    // Three different cuts in one run: a group with one whole block of three and part of a second,
    // a record list of two with one record and a single byte, and a bare count of 65535.
    put("ladder", "cut_lists", hex(msg(15, "00 03" + groupBlock(a) + groupBlock(b).substr(0, 30)) +
                                   msg(11, "00 02" + pub({}) + "00") + msg(3, "FF FF")));
}

// The one-on-one tournament's replies as fuzz_ones reads them: a selector byte,
// a u16 length, the payload (0 12921, 1 12911, 2 a match list, 3 a candidate list).
void ones()
{
    using namespace onestest;
    auto msg = [](int selector, const std::string& payload) {
        return zrtest::HexOf(selector, 1) + " " + zrtest::HexOf(zrtest::HexBytes(payload).size(), 2) + " " + payload;
    };
    Info i;
    i.status = 7;
    i.phaseEnd = 5000;
    i.matches = {between("\xE7\x94\xB2", 1, "\xE4\xB9\x99", 2, 3, {1, 1, 1}), between("", 0, "b", 3, 4, {0})};
    i.supportName = "c";
    i.sky = {"s1", "", "s2"};
    i.earth = {"e1"};
    const std::string whole = onestest::hex(info(i));
    // Both onestest::hex and this file's own hex can be seen from here, so the calls name the one
    // they mean.
    put("ones", "info_then_sign", onestest::hex(msg(0, whole) + " " + msg(1, "00") + " " + msg(1, "04")));
    put("ones", "info_cut", onestest::hex(msg(0, whole.substr(0, whole.size() / 3 / 2 * 3))));
    put("ones", "info_count_too_big", onestest::hex(msg(0, "04 00 00 00 00 00 01 00 FF FF " + match(i.matches[0]))));
    Match extra = between("a", 1, "b", 2, 3, {1, 0, 1, 1, 0});
    // Leaves one replay beside a list of five numbers, so the two lengths in this match differ.
    extra.replays.resize(1);
    put("ones", "matches_rounds", onestest::hex(msg(2, "00 03 " + match(i.matches[0]) + " " + match(i.matches[0]) +
                                                         " " + match(extra))));
    // 200 still fits an unsigned byte but turns into -56 in a signed one.
    put("ones", "matches_round_200", onestest::hex(msg(2, "00 01 " + match(between("a", 1, "b", 2, 200, {1})))));
    put("ones", "candidates", onestest::hex(msg(3, "00 02 " + candidate(Candidate{5, "x", 1, 40, 9, 150000000, 1, 2}) +
                                                   " " + candidate(Candidate{}))));
    put("ones", "candidates_cut", onestest::hex(msg(3, "00 05 " + candidate(Candidate{5, "x"}) + " 00 00")));
}

void contest()
{
    auto msg = [](int selector, const std::string& payload) {
        return zrtest::HexOf(selector, 1) + " " + zrtest::HexOf(zrtest::HexBytes(payload).size(), 2) + " " + payload;
    };
    // The length counts bytes, not characters: one Chinese character gives 00 03 and three bytes.
    // An empty text is just 00 00.
    auto text = [](const std::string& s) {
        return zrtest::HexOf(s.size(), 2) + " " + zrtest::ToHex(Bytes(s.begin(), s.end()));
    };
    const std::string head = "01 03 02 04 00 02 00 00 03 E8 00 00 00 4D 00 00 00 58";
    const std::string player = "00 00 00 0B " + text("\xE7\x94\xB2") + " 05 02 01";
    const std::string enter = head + " 00 02 " + player + " " + player + " 00 00 00 00 65 00 00 10";
    put("contest", "emperor_enter", hex(msg(0, enter) + " " + msg(0, "02") + " " + msg(1, "01")));
    // Five players are announced; one is whole and the second stops after two bytes of its id.
    put("contest", "emperor_enter_cut", hex(msg(0, head + " 00 05 " + player + " 00 00")));
    const std::string live = text("a") + " " + text("b") + " 01 00 00 00 00 00 00 00 0A";
    put("contest", "emperor_lists", hex(msg(2, "00 02 " + live + " " + live) + " " +
                                        msg(3, "00 01 " + text("a") + " " + text("b") + " " + text("a") +
                                                   " 00 00 27 10 01")));
    // The type goes through HexOf as one byte, so the seeds can set its top bit: 0x83 is 3 with
    // 0x80 added. The round below sends 3, 0x83, 2, 0x81 and 0x7F, with and without that bit.
    auto fight = [&](unsigned char type) {
        return text("a") + " " + text("b") + " " + zrtest::HexOf(type, 1) + " 00 00 00 00 00 00 00 01";
    };
    const std::string kingEnter = "65 00 00 10 03 02 01 2C 00 00 00 07 " + text("") + " 00 0C 04 01 00 21";
    put("contest", "king_round", hex(msg(4, kingEnter) + " " + msg(5, fight(3)) + " " + msg(5, fight(0x83)) + " " +
                                     msg(5, fight(2)) + " " + msg(5, fight(0x81)) + " " + msg(5, fight(0x7F))));
    put("contest", "king_pages", hex(msg(6, "00 02 " + fight(2) + " " + fight(1)) + " " +
                                     msg(7, "09 00 02 00 00 00 05 00 04 00 01 00 02 00 03 00 04 " + text("a") +
                                                " 00 00 00 01 00 01 00 07 " + text("b")) +
                                     " " + msg(8, "01 09 06") + " " + msg(8, "01")));
    // Three rows are announced, and the first row's inner list claims 65535 values but has one, so
    // the outer and the inner count both exceed the data.
    put("contest", "king_cut", hex(msg(7, "09 00 03 00 00 00 01 FF FF 00 01") + " " + msg(6, "00 04 " + fight(3)) +
                                   " " + msg(5, text("a") + " 00")));
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        // A wrong call ends with 2, a failed write with 1, so a build script can tell the two
        // apart.
        fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    // The root has to exist before the generators run: put makes its own directories, but
    // tempPath's files go straight into the root.
    zr::makeFolders(g_root);
    // Each generator builds all it needs itself, so their order doesn't matter. A new one has to
    // be called here as well, or its seeds are never written.
    frames();
    layouts();
    plists();
    spriteFrames();
    particles();
    fonts();
    images();
    textures();
    tables();
    paramLists();
    markup();
    cardDraws();
    starSlots();
    treasureRob();
    enhance();
    shop();
    tasks();
    arena();
    rewardBundle();
    raid();
    activities();
    guild();
    timedEvents();
    mail();
    rankMatch();
    friends();
    chat();
    guildStore();
    guildTech();
    eventsGift();
    invites();
    guildBoss();
    god();
    guildWar();
    explore();
    miningReplies();
    ladder();
    ones();
    contest();
    // No engine main loop runs in this tool to drain the pool, so the dictionaries, arrays and
    // strings made with create() live until this call. It must stay after the last generator that
    // uses them.
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
