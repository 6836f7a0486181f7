#ifndef __ZR_ICONART_H__
#define __ZR_ICONART_H__

namespace cocos2d { class CCSprite; class CCRGBAProtocol; }

// The pictures and quality colours shared by the item and general icons and cards.
class ZR_IconArt
{
public:
    // Shows the whole of an image file on the sprite; false (sprite unchanged)
    // when the sprite is null or the image does not load.
    static bool setImage(cocos2d::CCSprite* sprite, const char* file);
    // Shows a frame of the sprite-frame cache; false (unchanged) when it is not cached.
    static bool setCachedFrame(cocos2d::CCSprite* sprite, const char* frameName);
    // Colours the node with columns "r", "g", "b" of row `id` of "quality.xml";
    // false (unchanged) when the node is null or the row is missing.
    static bool tintByQuality(cocos2d::CCRGBAProtocol* node, unsigned short id);
};

#endif
