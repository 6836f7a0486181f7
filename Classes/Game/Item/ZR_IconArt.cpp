/*
 * Changes a sprite's picture or a node's colour from an image file, a cached frame or a table row.
 * Each function finds its source before it touches the node, so a false return leaves the node as
 * it was.
 */
#include "ZR_IconArt.h"

#include "DescriptionCommonUnit.h"
#include "ZR_DescriptionCommonTable.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

USING_NS_CC;

bool ZR_IconArt::setImage(CCSprite* sprite, const char* file)
{
    if (!sprite || !file || !*file)
        return false;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
    if (!texture)
        return false;
    CCSize size = texture->getContentSize();
    // The rectangle starts at 0,0 and spans the texture's content size, so the whole image shows.
    sprite->setDisplayFrame(CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height)));
    return true;
}

bool ZR_IconArt::setCachedFrame(CCSprite* sprite, const char* frameName)
{
    if (!sprite || !frameName)
        return false;
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    if (!frame)
        return false;
    sprite->setDisplayFrame(frame);
    return true;
}

bool ZR_IconArt::tintByQuality(CCRGBAProtocol* node, unsigned short id)
{
    if (!node)
        return false;
    DescriptionCommonUnit* row = ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", id);
    if (!row)
        return false;
    int r = row->queryValue("r")->toInt();
    int g = row->queryValue("g")->toInt();
    int b = row->queryValue("b")->toInt();
    // Only the low 8 bits of a column count: 255 stays 255, but 256 becomes 0.
    node->setColor(ccc3((GLubyte)(r & 0xFF), (GLubyte)(g & 0xFF), (GLubyte)(b & 0xFF)));
    return true;
}
