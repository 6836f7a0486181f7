/*
 * Reads text-format ".fnt" descriptions and lays out text from them as glyph sprites in a batch
 * node. FNTConfigLoadFile parses a font once and shares it through a cache, while each label
 * retains its own reference. Changes of text, width, alignment or font lead to createFontChars,
 * which breaks the decoded text into lines, measures them and places one pooled sprite per glyph.
 * The UTF-8 text is kept apart from the decoded code points, so a layout change can start again
 * from it. Colour and opacity are passed on from the label to the sprites.
 */
#include "label_nodes/CCLabelBMFont.h"
#include "label_nodes/CCTextEngine.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "platform/CCFileUtils.h"
#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

NS_CC_BEGIN

// ---- the ".fnt" configuration ----

namespace {

// The shared configurations, one reference each; what is left when the program
// ends is let go of then, so nothing of the cache outlives it.
struct ConfigCache
{
    std::map<std::string, CCBMFontConfiguration*> entries;
    ~ConfigCache()
    {
        for (std::map<std::string, CCBMFontConfiguration*>::iterator it = entries.begin(); it != entries.end(); ++it)
            it->second->release();
    }
};

std::map<std::string, CCBMFontConfiguration*>& configCache()
{
    // Built on first use, so the cache works even when another static object asks for a font
    // during start-up.
    static ConfigCache cache;
    return cache.entries;
}

// Value of key=... in a line of the text format (quoted or not); "" if absent.
bool fieldValue(const std::string& line, const char* key, std::string* out)
{
    const size_t klen = strlen(key);
    size_t pos = 0;
    // A match counts only at the start of a field and with '=' right after it. Looking for "x" in
    // "char id=65 x=12 xoffset=1" accepts "x=12" and would refuse "xoffset"; looking for "id"
    // refuses the one inside "width". When nothing matches, *out is left as it was and the result
    // is false.
    while ((pos = line.find(key, pos)) != std::string::npos) {
        bool startOk = pos == 0 || line[pos - 1] == ' ' || line[pos - 1] == '\t';
        if (startOk && pos + klen < line.size() && line[pos + klen] == '=') {
            size_t v = pos + klen + 1;
            if (v < line.size() && line[v] == '"') {
                // A quoted value may hold spaces, as file names do, so it runs to the closing
                // quote, or to the end of the line if there is none.
                size_t end = line.find('"', v + 1);
                *out = line.substr(v + 1, end == std::string::npos ? std::string::npos : end - v - 1);
            } else {
                size_t end = line.find_first_of(" \t\r", v);
                *out = line.substr(v, end == std::string::npos ? std::string::npos : end - v);
            }
            return true;
        }
        pos += klen;
    }
    return false;
}

int intField(const std::string& line, const char* key, int def = 0)
{
    std::string v;
    if (!fieldValue(line, key, &v)) return def;
    // Saturates: atoi is undefined out of the int range.
    long long n = strtoll(v.c_str(), NULL, 10);
    return n > INT_MAX ? INT_MAX : (n < INT_MIN ? INT_MIN : (int)n);
}

} // namespace

// Returns a borrowed pointer: the cache owns one reference and a caller that keeps the
// configuration must retain it. The key is the name exactly as passed, so two spellings of one
// path are parsed and stored separately. A failed load is not stored, and the next call tries
// again.
CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile)
{
    if (!fntFile || !*fntFile) return NULL;
    std::map<std::string, CCBMFontConfiguration*>& cache = configCache();
    std::map<std::string, CCBMFontConfiguration*>::iterator it = cache.find(fntFile);
    if (it != cache.end()) return it->second;
    CCBMFontConfiguration* conf = CCBMFontConfiguration::create(fntFile);
    if (conf) {
        conf->retain();
        cache[fntFile] = conf;
    }
    return conf;
}

// Drops only the references of the cache. A label that uses a configuration holds its own, so it
// goes on working; the next load of that name parses the file again.
void FNTConfigRemoveCache(void)
{
    std::map<std::string, CCBMFontConfiguration*>& cache = configCache();
    for (std::map<std::string, CCBMFontConfiguration*>::iterator it = cache.begin(); it != cache.end(); ++it)
        it->second->release();
    cache.clear();
}

CCBMFontConfiguration::CCBMFontConfiguration()
: m_nCommonHeight(0)
, m_nBase(0)
, m_pCharacterSet(new std::set<unsigned int>())
{
    m_tPadding.left = m_tPadding.top = m_tPadding.right = m_tPadding.bottom = 0;
}

CCBMFontConfiguration::~CCBMFontConfiguration()
{
    delete m_pCharacterSet;
}

CCBMFontConfiguration* CCBMFontConfiguration::create(const char* FNTfile)
{
    CCBMFontConfiguration* p = new CCBMFontConfiguration();
    if (p->initWithFNTfile(FNTfile)) {
        p->autorelease();
        return p;
    }
    delete p;
    return NULL;
}

bool CCBMFontConfiguration::initWithFNTfile(const char* FNTfile)
{
    if (!FNTfile) return false;
    std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(FNTfile);
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb", &size);
    if (!data || size == 0) {
        CC_SAFE_DELETE_ARRAY(data);
        CCLOGERROR("cocos2d: CCLabelBMFont: can't read font file '%s'", FNTfile);
        return false;
    }
    // Copied with its size because the file data has no terminating zero to rely on; the buffer
    // belongs to this method and is freed right after.
    std::string contents(reinterpret_cast<const char*>(data), size);
    delete[] data;
    return initWithString(contents, fullPath.c_str());
}

// Parses line by line, choosing by the first word. The space in each prefix matters: "char " does
// not match the "chars count=..." line, nor "kerning " the "kernings count=..." line. Unknown
// lines are skipped. The result is true only if a "common" line and at least one glyph were found.
bool CCBMFontConfiguration::initWithString(const std::string& contents, const char* fntPath)
{
    m_fontDefs.clear();
    m_kerning.clear();
    m_pCharacterSet->clear();
    bool sawCommon = false;
    std::istringstream in(contents);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[line.size() - 1] == '\r') line.erase(line.size() - 1);
        if (line.compare(0, 5, "info ") == 0) {
            std::string pad;
            if (fieldValue(line, "padding", &pad)) {
                sscanf(pad.c_str(), "%d,%d,%d,%d", &m_tPadding.left, &m_tPadding.top,
                       &m_tPadding.right, &m_tPadding.bottom);
            }
        } else if (line.compare(0, 7, "common ") == 0) {
            m_nCommonHeight = intField(line, "lineHeight");
            m_nBase = intField(line, "base");
            int pages = intField(line, "pages", 1);
            if (pages != 1) CCLOG("cocos2d: CCLabelBMFont: only one page is supported (%d given)", pages);
            sawCommon = true;
        } else if (line.compare(0, 5, "page ") == 0) {
            // Only page 0 gives the image name, since a label draws from a single texture.
            if (intField(line, "id") != 0) continue;
            std::string file;
            if (fieldValue(line, "file", &file)) {
                // The description names its image relative to itself, so the name is resolved
                // against the path of the description when there is one.
                m_sAtlasName = fntPath ? CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(file.c_str(), fntPath)
                                       : file;
            }
        } else if (line.compare(0, 5, "char ") == 0) {
            ccBMFontDef def;
            def.charID = (unsigned int)intField(line, "id");
            def.rect = CCRectMake((float)intField(line, "x"), (float)intField(line, "y"),
                                  (float)intField(line, "width"), (float)intField(line, "height"));
            def.xOffset = (short)intField(line, "xoffset");
            def.yOffset = (short)intField(line, "yoffset");
            def.xAdvance = (short)intField(line, "xadvance");
            // A repeated id replaces the earlier glyph.
            m_fontDefs[def.charID] = def;
            m_pCharacterSet->insert(def.charID);
        } else if (line.compare(0, 8, "kerning ") == 0) {
            unsigned int first = (unsigned int)intField(line, "first");
            unsigned int second = (unsigned int)intField(line, "second");
            // Both ids are packed into one 64-bit key, the first in the upper half, so (65, 86)
            // and (86, 65) are different pairs. first is widened before the shift, because
            // shifting a 32-bit value by 32 is undefined. kerningAmountForFirst builds the same
            // key.
            m_kerning[((unsigned long long)first << 32) | second] = intField(line, "amount");
        }
    }
    if (!sawCommon || m_fontDefs.empty()) {
        CCLOGERROR("cocos2d: CCLabelBMFont: '%s' is not a bitmap font description", fntPath ? fntPath : "");
        return false;
    }
    return true;
}

const char* CCBMFontConfiguration::description()
{
    // One buffer for all configurations: the text is overwritten by the next call, and snprintf
    // cuts it to fit.
    static char buf[256];
    snprintf(buf, sizeof(buf), "<CCBMFontConfiguration | Glyphs:%d Kernings:%d | Image = %s>",
             (int)m_fontDefs.size(), (int)m_kerning.size(), m_sAtlasName.c_str());
    return buf;
}

std::set<unsigned int>* CCBMFontConfiguration::getCharacterSet() const
{
    return m_pCharacterSet;
}

// The pointer leads into the map and stays valid until the font is parsed again or the
// configuration is destroyed. NULL means that the font lacks the character.
const ccBMFontDef* CCBMFontConfiguration::fontDefForChar(unsigned int charID) const
{
    std::map<unsigned int, ccBMFontDef>::const_iterator it = m_fontDefs.find(charID);
    return it == m_fontDefs.end() ? NULL : &it->second;
}

int CCBMFontConfiguration::kerningAmountForFirst(unsigned int first, unsigned int second) const
{
    std::map<unsigned long long, int>::const_iterator it =
        m_kerning.find(((unsigned long long)first << 32) | second);
    return it == m_kerning.end() ? 0 : it->second;
}

// ---- CCLabelBMFont ----

void CCLabelBMFont::purgeCachedData()
{
    FNTConfigRemoveCache();
}

CCLabelBMFont::CCLabelBMFont()
: m_pAlignment(kCCTextAlignmentLeft)
, m_fWidth(-1.0f)
, m_pConfiguration(NULL)
, m_bLineBreakWithoutSpaces(false)
, m_tImageOffset(CCPointZero)
, m_cDisplayedOpacity(255)
, m_cRealOpacity(255)
, m_tDisplayedColor(ccWHITE)
, m_tRealColor(ccWHITE)
, m_bCascadeColorEnabled(true)
, m_bCascadeOpacityEnabled(true)
, m_bIsOpacityModifyRGB(false)
{
}

CCLabelBMFont::~CCLabelBMFont()
{
    // Gives back the pool's own references; those the batch node holds on its children are
    // separate.
    for (size_t k = 0; k < m_glyphSprites.size(); ++k) m_glyphSprites[k]->release();
    CC_SAFE_RELEASE(m_pConfiguration);
}

CCLabelBMFont* CCLabelBMFont::create()
{
    CCLabelBMFont* p = new CCLabelBMFont();
    if (p && p->init()) {
        p->autorelease();
        return p;
    }
    CC_SAFE_DELETE(p);
    return NULL;
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width,
                                     CCTextAlignment alignment, CCPoint imageOffset)
{
    CCLabelBMFont* p = new CCLabelBMFont();
    if (p && p->initWithString(str, fntFile, width, alignment, imageOffset)) {
        p->autorelease();
        return p;
    }
    CC_SAFE_DELETE(p);
    return NULL;
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width,
                                     CCTextAlignment alignment)
{
    return create(str, fntFile, width, alignment, CCPointZero);
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width)
{
    return create(str, fntFile, width, kCCTextAlignmentLeft, CCPointZero);
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile)
{
    return create(str, fntFile, kCCLabelAutomaticWidth, kCCTextAlignmentLeft, CCPointZero);
}

// Without a font there is no configuration, so the label starts empty with a size of zero;
// setFntFile can supply the font later.
bool CCLabelBMFont::init()
{
    return initWithString(NULL, NULL, kCCLabelAutomaticWidth, kCCTextAlignmentLeft, CCPointZero);
}

bool CCLabelBMFont::initWithString(const char* theString, const char* fntFile, float width,
                                   CCTextAlignment alignment, CCPoint imageOffset)
{
    CCTexture2D* texture = NULL;
    if (fntFile && *fntFile) {
        CCBMFontConfiguration* newConf = FNTConfigLoadFile(fntFile);
        if (!newConf) {
            CCLOGERROR("cocos2d: WARNING. CCLabelBMFont: Impossible to create font. Please check file: '%s'", fntFile);
            return false;
        }
        // Retained before the old one is released, because both may be the same object from the
        // cache.
        newConf->retain();
        CC_SAFE_RELEASE(m_pConfiguration);
        m_pConfiguration = newConf;
        m_sFntFile = fntFile;
        texture = CCTextureCache::sharedTextureCache()->addImage(m_pConfiguration->getAtlasName());
    }
    // With no font, or when its image fails to load, an empty texture stands in so that the batch
    // node can still be set up.
    if (!texture) {
        texture = new CCTexture2D();
        texture->autorelease();
    }
    if (!theString) theString = "";
    // The extra 1 keeps the capacity above zero for an empty string. Bytes are counted, which is
    // at least the number of glyphs, as a UTF-8 character takes one byte or more.
    if (!CCSpriteBatchNode::initWithTexture(texture, (unsigned int)strlen(theString) + 1)) return false;

    m_fWidth = width;
    m_pAlignment = alignment;
    m_cDisplayedOpacity = m_cRealOpacity = 255;
    m_tDisplayedColor = m_tRealColor = ccWHITE;
    m_bCascadeOpacityEnabled = true;
    m_bCascadeColorEnabled = true;
    m_obContentSize = CCSizeZero;
    m_bIsOpacityModifyRGB = texture->hasPremultipliedAlpha();
    m_tImageOffset = imageOffset;
    setAnchorPoint(ccp(0.5f, 0.5f));
    // Runs last because the layout reads the width, alignment, image offset and colours set above.
    setString(theString, true);
    return true;
}

int CCLabelBMFont::kerningAmountForFirst(unsigned int first, unsigned int second)
{
    return m_pConfiguration ? m_pConfiguration->kerningAmountForFirst(first, second) : 0;
}

// Works in three passes: assign glyphs to lines with pen positions, measure the lines, then place
// the sprites. The vertical position and the alignment have to wait for the last pass, since they
// depend on the number of lines and on the longest one.
void CCLabelBMFont::createFontChars()
{
    // Line breaks for the width and alignment: wrapping works on the initial text.
    const std::vector<unsigned int>& text = m_sString;
    // Hides the whole pool first; the last pass shows again those it needs, so a shorter text
    // leaves the rest hidden for later use.
    for (size_t k = 0; k < m_glyphSprites.size(); ++k) m_glyphSprites[k]->setVisible(false);
    if (!m_pConfiguration || text.empty()) {
        setContentSize(CCSizeZero);
        return;
    }
    const int commonHeight = m_pConfiguration->m_nCommonHeight;

    struct Placed { size_t index; const ccBMFontDef* def; float x; };
    std::vector<std::vector<Placed> > lines(1);
    std::vector<float> lineAdvance(1, 0.0f);  // pen x at the end of each line
    unsigned int prev = 0;
    bool havePrev = false;

    for (size_t i = 0; i < text.size(); ++i) {
        unsigned int c = text[i];
        if (c == '\n') {
            lines.push_back(std::vector<Placed>());
            lineAdvance.push_back(0.0f);
            havePrev = false;
            continue;
        }
        const ccBMFontDef* def = m_pConfiguration->fontDefForChar(c);
        if (!def) {
            CCLOG("cocos2d: CCLabelBMFont: character %u is not in the font '%s'", c, m_sFntFile.c_str());
            // Skipped without moving the pen. prev is kept, so the glyphs on either side are
            // kerned as neighbours.
            continue;
        }
        int kern = havePrev ? kerningAmountForFirst(prev, c) : 0;
        float pen = lineAdvance.back();
        // Right edge of the glyph's image, not of its advance, so a glyph whose image fits is kept
        // even if its advance goes past the width.
        float right = pen + kern + def->xOffset + def->rect.size.width;
        // Spaces never start a break and may hang over the edge. A line must hold a glyph before
        // it can break, so a glyph wider than the whole width still gets placed.
        if (m_fWidth > 0 && c != ' ' && !lines.back().empty() && right > m_fWidth) {
            std::vector<Placed>& cur = lines.back();
            // Break after the last space of the line, or here when there is none.
            size_t cut = cur.size();
            // With a width of 45 and glyphs that are 10 wide and advance by 10, "ab cde" reaches
            // 'd' at pen 40 and its right edge of 50 is too far. The cut falls after the space:
            // "ab" stays with its pen at 20, 'c' moves to x 0 of a new line and 'd' follows at 10.
            if (!m_bLineBreakWithoutSpaces) {
                for (size_t k = cur.size(); k > 0; --k) {
                    if (text[cur[k - 1].index] == ' ') { cut = k; break; }
                }
            }
            std::vector<Placed> carry(cur.begin() + cut, cur.end());
            cur.erase(cur.begin() + cut, cur.end());
            while (!cur.empty() && text[cur.back().index] == ' ') cur.pop_back();
            // Pen after the kept part.
            float penKept = 0;
            unsigned int p2 = 0;
            bool hp2 = false;
            // Summed again from the start, since the glyphs moved to the next line and the dropped
            // spaces no longer count, nor does their kerning.
            for (size_t k = 0; k < cur.size(); ++k) {
                const ccBMFontDef* d = cur[k].def;
                penKept += d->xAdvance + (hp2 ? kerningAmountForFirst(p2, d->charID) : 0);
                p2 = d->charID;
                hp2 = true;
            }
            lineAdvance.back() = penKept;
            lines.push_back(std::vector<Placed>());
            lineAdvance.push_back(0.0f);
            havePrev = false;
            // Places the moved glyphs from x 0. Kerning restarts, because the first of them no
            // longer has a left neighbour.
            for (size_t k = 0; k < carry.size(); ++k) {
                if (lines.back().empty() && text[carry[k].index] == ' ') continue;
                const ccBMFontDef* d = carry[k].def;
                int kk = havePrev ? kerningAmountForFirst(prev, d->charID) : 0;
                Placed pl = {carry[k].index, d, lineAdvance.back() + kk};
                lines.back().push_back(pl);
                lineAdvance.back() += d->xAdvance + kk;
                prev = d->charID;
                havePrev = true;
            }
            // The neighbour and the pen have changed, so both values taken before the break are
            // out of date for the current glyph.
            kern = havePrev ? kerningAmountForFirst(prev, c) : 0;
            pen = lineAdvance.back();
        }
        // With a width set, spaces at the start of any line but the first are dropped, also after
        // an explicit line break.
        if (m_fWidth > 0 && c == ' ' && lines.back().empty() && lines.size() > 1) continue;
        Placed pl = {i, def, pen + kern};
        lines.back().push_back(pl);
        lineAdvance.back() = pen + kern + def->xAdvance;
        prev = c;
        havePrev = true;
    }
    // A text ending in a line break does not add a line.
    if (lines.size() > 1 && lines.back().empty() && !text.empty() && text.back() == '\n') {
        lines.pop_back();
        lineAdvance.pop_back();
    }

    // Widths: the pen at the end, or the last glyph's image when it reaches further.
    float longest = 0;
    std::vector<float> inkRight(lines.size(), 0.0f);
    for (size_t l = 0; l < lines.size(); ++l) {
        float w = lineAdvance[l];
        if (!lines[l].empty()) {
            const Placed& last = lines[l].back();
            // An image wider than its advance sticks out past the pen: with the pen at 50, an
            // advance of 8 and a width of 11, the line measures 53.
            if (last.def->xAdvance < last.def->rect.size.width)
                w = lineAdvance[l] + last.def->rect.size.width - last.def->xAdvance;
            inkRight[l] = last.x + last.def->xOffset + last.def->rect.size.width;
        }
        if (w > longest) longest = w;
    }
    const float contentWidth = longest;
    // In float: the line height comes from the font file and may be anything.
    const float totalHeight = (float)commonHeight * (float)lines.size();

    CCTexture2D* tex = getTexture();
    size_t used = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        float shift = 0;
        // The shift uses the right edge of the last image, so trailing bearing does not count.
        // With a content width of 100 and an edge at 60, centring moves the line by 20 and right
        // alignment by 40.
        if (m_pAlignment == kCCTextAlignmentCenter) shift = contentWidth / 2.0f - inkRight[l] / 2.0f;
        else if (m_pAlignment == kCCTextAlignmentRight) shift = contentWidth - inkRight[l];
        if (lines[l].empty()) shift = 0;
        // y grows upwards, so the first line gets the highest value: three lines of height 20
        // start at 40, 20 and 0.
        const float lineY = (float)commonHeight * (float)(lines.size() - 1 - l);
        for (size_t k = 0; k < lines[l].size(); ++k) {
            const Placed& pl = lines[l][k];
            CCRect rect = pl.def->rect;
            rect.origin.x += m_tImageOffset.x;
            rect.origin.y += m_tImageOffset.y;
            CCSprite* fontChar = NULL;
            // Sprites are reused in order of placement, not by character, so the tag, z order,
            // texture rectangle and position are all set again below.
            if (used < m_glyphSprites.size()) {
                fontChar = m_glyphSprites[used];
                fontChar->setVisible(true);
                if (fontChar->getParent() != this) {
                    // taken out of the label by its owner: put it back
                    fontChar->removeFromParentAndCleanup(true);
                    addChild(fontChar, (int)pl.index, (int)pl.index);
                }
            } else {
                fontChar = new CCSprite();
                fontChar->initWithTexture(tex, rect);
                addChild(fontChar, (int)pl.index, (int)pl.index);
                m_glyphSprites.push_back(fontChar);  // keeps the reference of new
                fontChar->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
                // Colour and opacity updates reach only sprites already in the pool, so a new one
                // has to be given the current values here.
                fontChar->updateDisplayedColor(m_tDisplayedColor);
                fontChar->updateDisplayedOpacity(m_cDisplayedOpacity);
            }
            // Tag and z order are the index in the decoded text. Line breaks, dropped spaces and
            // unknown characters use up an index without getting a sprite, so the numbers can have
            // gaps.
            if (fontChar->getTag() != (int)pl.index) fontChar->setTag((int)pl.index);
            if (fontChar->getZOrder() != (int)pl.index) reorderChild(fontChar, (int)pl.index);
            fontChar->setTextureRect(rect, false, rect.size);
            // yoffset counts down from the top of the line, while the sprite is placed by its
            // centre. With a line height of 20, a yoffset of 4 and an image 12 high, the centre is
            // at 20 - 4 - 6 = 10 above lineY.
            const float yOffset = (float)commonHeight - (float)pl.def->yOffset;
            fontChar->setPosition(ccp(pl.x + pl.def->xOffset + rect.size.width * 0.5f + shift,
                                      lineY + yOffset - rect.size.height * 0.5f));
            ++used;
        }
    }
    setContentSize(CCSizeMake(contentWidth, totalHeight));
}

void CCLabelBMFont::setString(const char* newString)
{
    setString(newString, true);
}

void CCLabelBMFont::setCString(const char* label)
{
    setString(label);
}

// With needUpdateLabel false the new text is shown but not stored: getString still returns the old
// one, and the next updateLabel, for instance through setWidth, brings that back.
void CCLabelBMFont::setString(const char* newString, bool needUpdateLabel)
{
    if (!newString) newString = "";
    if (needUpdateLabel) m_sInitialStringUTF8 = newString;
    textengine::decodeUtf8(newString, &m_sString);
    createFontChars();
}

const char* CCLabelBMFont::getString(void)
{
    return m_sInitialStringUTF8.c_str();
}

void CCLabelBMFont::updateLabel()
{
    textengine::decodeUtf8(m_sInitialStringUTF8, &m_sString);
    createFontChars();
}

void CCLabelBMFont::setAlignment(CCTextAlignment alignment)
{
    m_pAlignment = alignment;
    updateLabel();
}

void CCLabelBMFont::setWidth(float width)
{
    m_fWidth = width;
    updateLabel();
}

void CCLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    m_bLineBreakWithoutSpaces = breakWithoutSpace;
    updateLabel();
}

// Loads the new font before changing anything, so a file that fails leaves the label as it was.
// The name already in use returns early, without reading the file again.
void CCLabelBMFont::setFntFile(const char* fntFile)
{
    if (fntFile == NULL || m_sFntFile.compare(fntFile) == 0) return;
    CCBMFontConfiguration* newConf = FNTConfigLoadFile(fntFile);
    if (!newConf) {
        CCLOGERROR("cocos2d: CCLabelBMFont: Impossible to create font. Please check file: '%s'", fntFile);
        return;
    }
    m_sFntFile = fntFile;
    newConf->retain();
    CC_SAFE_RELEASE(m_pConfiguration);
    m_pConfiguration = newConf;
    CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage(m_pConfiguration->getAtlasName());
    if (tex) {
        setTexture(tex);
        m_bIsOpacityModifyRGB = tex->hasPremultipliedAlpha();
    }
    // Glyph sprites hold the old page: make new ones.
    for (size_t k = 0; k < m_glyphSprites.size(); ++k) {
        // A sprite that now has another parent is left there; the pool only gives up its own
        // reference.
        if (m_glyphSprites[k]->getParent() == this) removeChild(m_glyphSprites[k], true);
        m_glyphSprites[k]->release();
    }
    m_glyphSprites.clear();
    createFontChars();
}

const char* CCLabelBMFont::getFntFile()
{
    return m_sFntFile.c_str();
}

CCBMFontConfiguration* CCLabelBMFont::getConfiguration() const
{
    return m_pConfiguration;
}

const char* CCLabelBMFont::description()
{
    static char buf[256];
    snprintf(buf, sizeof(buf), "<CCLabelBMFont | Tag = %d, Label = '%s'>", m_nTag, m_sInitialStringUTF8.c_str());
    return buf;
}

// ---- colour and opacity ----

bool CCLabelBMFont::isOpacityModifyRGB() { return m_bIsOpacityModifyRGB; }

void CCLabelBMFont::setOpacityModifyRGB(bool modify)
{
    m_bIsOpacityModifyRGB = modify;
    for (size_t k = 0; k < m_glyphSprites.size(); ++k) m_glyphSprites[k]->setOpacityModifyRGB(modify);
}

GLubyte CCLabelBMFont::getOpacity() { return m_cRealOpacity; }
GLubyte CCLabelBMFont::getDisplayedOpacity() { return m_cDisplayedOpacity; }

void CCLabelBMFont::setOpacity(GLubyte opacity)
{
    m_cDisplayedOpacity = m_cRealOpacity = opacity;
    if (m_bCascadeOpacityEnabled) {
        GLubyte parentOpacity = 255;
        // The parent counts only if it has colour support and passes its opacity on; otherwise 255
        // leaves the label's own value unchanged.
        CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(getParent());
        if (parent && parent->isCascadeOpacityEnabled()) parentOpacity = parent->getDisplayedOpacity();
        updateDisplayedOpacity(parentOpacity);
    }
}

void CCLabelBMFont::updateDisplayedOpacity(GLubyte parentOpacity)
{
    // The fraction is cut off: 200 under a parent of 128 is 100.39 and becomes 100. The result is
    // always taken from the real opacity, so repeated updates do not add up.
    m_cDisplayedOpacity = (GLubyte)(m_cRealOpacity * parentOpacity / 255.0);
    for (size_t k = 0; k < m_glyphSprites.size(); ++k) m_glyphSprites[k]->updateDisplayedOpacity(m_cDisplayedOpacity);
}

bool CCLabelBMFont::isCascadeOpacityEnabled() { return m_bCascadeOpacityEnabled; }
void CCLabelBMFont::setCascadeOpacityEnabled(bool e) { m_bCascadeOpacityEnabled = e; }

const ccColor3B& CCLabelBMFont::getColor(void) { return m_tRealColor; }
const ccColor3B& CCLabelBMFont::getDisplayedColor() { return m_tDisplayedColor; }

void CCLabelBMFont::setColor(const ccColor3B& color)
{
    m_tDisplayedColor = m_tRealColor = color;
    if (m_bCascadeColorEnabled) {
        ccColor3B parentColor = ccWHITE;
        CCRGBAProtocol* parent = dynamic_cast<CCRGBAProtocol*>(getParent());
        if (parent && parent->isCascadeColorEnabled()) parentColor = parent->getDisplayedColor();
        updateDisplayedColor(parentColor);
    }
}

void CCLabelBMFont::updateDisplayedColor(const ccColor3B& parentColor)
{
    // Each channel is scaled like the opacity: 200 under a parent value of 50 gives 39.2, stored
    // as 39, and a white parent changes nothing.
    m_tDisplayedColor.r = (GLubyte)(m_tRealColor.r * parentColor.r / 255.0);
    m_tDisplayedColor.g = (GLubyte)(m_tRealColor.g * parentColor.g / 255.0);
    m_tDisplayedColor.b = (GLubyte)(m_tRealColor.b * parentColor.b / 255.0);
    for (size_t k = 0; k < m_glyphSprites.size(); ++k) m_glyphSprites[k]->updateDisplayedColor(m_tDisplayedColor);
}

bool CCLabelBMFont::isCascadeColorEnabled() { return m_bCascadeColorEnabled; }
void CCLabelBMFont::setCascadeColorEnabled(bool e) { m_bCascadeColorEnabled = e; }

NS_CC_END
