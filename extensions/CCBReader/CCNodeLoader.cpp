/*
 * Reads the property list of one node from a CCB file and applies it.
 * CCNodeLoader::parseProperties walks the list: for each entry it reads type, name and platform,
 * calls the parsePropType method that decodes the payload, and hands the result to the matching
 * onHandlePropType method, which subclasses override for their own properties. A parse method must
 * consume exactly the payload of its type, since the next entry follows directly. Properties that
 * an animation also drives are stored as base values in the animation manager. Float, integer,
 * check and string properties the node doesn't know are collected as custom properties.
 */
#include "CCNodeLoader.h"

#include "cocos2d.h"
#include "CCBAnimationManager.h"
#include "CCNode+CCBRelativePositioning.h"

using namespace std;

NS_CC_EXT_BEGIN

CCNodeLoader::CCNodeLoader()
{
    // The loader owns this dictionary through the reference that new returns; the destructor gives
    // it back.
    m_pCustomProperties = new CCDictionary();
}

CCNodeLoader::~CCNodeLoader()
{
    CC_SAFE_RELEASE(m_pCustomProperties);
}

CCDictionary* CCNodeLoader::getCustomProperties()
{
    // The dictionary stays owned by the loader and is emptied on the next loadCCNode, so a caller
    // that needs the values longer must copy them before then.
    return m_pCustomProperties;
}

CCNode * CCNodeLoader::loadCCNode(CCNode * pParent, CCBReader * pCCBReader)
{
    // createCCNode is the hook where a subclass picks the node class; the properties are set
    // separately by parseProperties.
    CCNode * ccNode = this->createCCNode(pParent, pCCBReader);
    // Custom properties belong to the node being read, not to the nodes read before it.
    m_pCustomProperties->removeAllObjects();
    return ccNode;
}

// Looks up a name in the list of extra properties a sub-file root declares. A root without a list
// (NULL) declares none, so nothing can be overridden on it. Entries that aren't CCString are
// passed over.
static bool containsName(CCArray *names, const std::string &name)
{
    if (!names)
        return false;
    CCObject* pObj = NULL;
    CCARRAY_FOREACH(names, pObj)
    {
        CCString* pStr = dynamic_cast<CCString*>(pObj);
        if (pStr && pStr->m_sString == name)
            return true;
    }
    return false;
}

// Applies the regular properties first and the extra ones after them. A payload is parsed even
// when the property isn't meant for this platform, because the next entry starts where this one
// ends; setProp just decides whether the handler is called. Values that parse methods return on
// the heap are freed here after the handler returns, so a handler must not keep the pointer.
void CCNodeLoader::parseProperties(CCNode * pNodeRead, CCNode * pParent, CCBReader * pCCBReader)
{
    int numRegularProps = pCCBReader->readInt(false);
    int numExturaProps = pCCBReader->readInt(false);
    // A negative count can't come from a valid file, and with one the loop bound and the split
    // into regular and extra would mean nothing, so the whole read is marked as failed.
    if (numRegularProps < 0 || numExturaProps < 0)
    {
        pCCBReader->setFailed("negative property count");
        return;
    }
    // Summed as 64 bits: two counts near INT_MAX would overflow an int.
    long long propertyCount = (long long)numRegularProps + numExturaProps;
    CCBFile* ccbNode = dynamic_cast<CCBFile*>(pNodeRead);

    // A failed read ends the loop, since the position in the data can no longer be relied on.
    for (long long i = 0; i < propertyCount && !pCCBReader->hasFailed(); i++)
    {
        // With 5 regular and 2 extra properties, indexes 5 and 6 are the extra ones.
        bool isExtraProp = (i >= numRegularProps);
        int type = pCCBReader->readInt(false);
        std::string propertyName = pCCBReader->readCachedString();

        // Check if the property can be set for this platform; touch events are used on
        // every platform, so the iOS values apply too.
        bool setProp = false;

        // Other platform values leave setProp false, and the payload is read and dropped.
        int platform = pCCBReader->readByte();
        if (platform == kCCBPlatformAll)
            setProp = true;
        else if (platform == kCCBPlatformIOS)
            setProp = true;

        // The header fields above may be meaningless after a failed read, so stop before type
        // selects a payload and before a name is added to the root's list.
        if (pCCBReader->hasFailed())
            break;

        // Extra properties of a sub-file node go to the sub-file's root, and only those that
        // root declares as extra.
        CCNode *pNode = pNodeRead;
        if (ccbNode != NULL)
        {
            // Without a loaded sub-file, or for regular properties, the CCBFile node itself stays
            // the target.
            if (ccbNode->getCCBFileNode() && isExtraProp)
            {
                pNode = ccbNode->getCCBFileNode();

                // Skip properties that don't have a value to override
                CCArray *extraPropsNames = dynamic_cast<CCArray*>(pNode->getUserObject());
                // Can clear setProp but not set it, so a property for another platform stays off
                // even if the name is listed.
                setProp &= containsName(extraPropsNames, propertyName);
            }
        }
        else if (isExtraProp && pNode == pCCBReader->getAnimationManager()->getRootNode())
        {
            // The root of the file being read collects its extra names in its user object. If this
            // file is later embedded as a sub-file, the branch above finds them there and uses
            // them as the list of what may be overridden.
            CCArray *extraPropsNames = dynamic_cast<CCArray*>(pNode->getUserObject());
            if (!extraPropsNames)
            {
                extraPropsNames = CCArray::create();
                pNode->setUserObject(extraPropsNames);
            }
            extraPropsNames->addObject(CCString::create(propertyName));
        }

        // Points into propertyName and so is valid for this pass of the loop.
        const char *name = propertyName.c_str();
        switch (type)
        {
        case kCCBPropTypePosition:
        {
            // The pattern of the cases below: parse to move past the payload, then check hasFailed
            // again, because the payload itself may have been cut short.
            CCPoint position = this->parsePropTypePosition(pNode, pParent, pCCBReader, name);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypePosition(pNode, pParent, name, position, pCCBReader);
            break;
        }
        case kCCBPropTypePoint:
        {
            CCPoint point = this->parsePropTypePoint(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypePoint(pNode, pParent, name, point, pCCBReader);
            break;
        }
        case kCCBPropTypePointLock:
        {
            CCPoint pointLock = this->parsePropTypePointLock(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypePointLock(pNode, pParent, name, pointLock, pCCBReader);
            break;
        }
        case kCCBPropTypeSize:
        {
            CCSize size = this->parsePropTypeSize(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeSize(pNode, pParent, name, size, pCCBReader);
            break;
        }
        case kCCBPropTypeScaleLock:
        {
            // An array of two floats made with new[], so it is freed with delete[] whether or not
            // the handler ran.
            float * scaleLock = this->parsePropTypeScaleLock(pNode, pParent, pCCBReader, name);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeScaleLock(pNode, pParent, name, scaleLock, pCCBReader);
            CC_SAFE_DELETE_ARRAY(scaleLock);
            break;
        }
        case kCCBPropTypeFloat:
        {
            float f = this->parsePropTypeFloat(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeFloat(pNode, pParent, name, f, pCCBReader);
            break;
        }
        case kCCBPropTypeFloatXY:
        {
            float * xy = this->parsePropTypeFloatXY(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeFloatXY(pNode, pParent, name, xy, pCCBReader);
            CC_SAFE_DELETE_ARRAY(xy);
            break;
        }
        case kCCBPropTypeDegrees:
        {
            float degrees = this->parsePropTypeDegrees(pNode, pParent, pCCBReader, name);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeDegrees(pNode, pParent, name, degrees, pCCBReader);
            break;
        }
        case kCCBPropTypeFloatScale:
        {
            float floatScale = this->parsePropTypeFloatScale(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeFloatScale(pNode, pParent, name, floatScale, pCCBReader);
            break;
        }
        case kCCBPropTypeInteger:
        {
            int integer = this->parsePropTypeInteger(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeInteger(pNode, pParent, name, integer, pCCBReader);
            break;
        }
        case kCCBPropTypeIntegerLabeled:
        {
            int integerLabeled = this->parsePropTypeIntegerLabeled(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeIntegerLabeled(pNode, pParent, name, integerLabeled, pCCBReader);
            break;
        }
        case kCCBPropTypeFloatVar:
        {
            float * floatVar = this->parsePropTypeFloatVar(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeFloatVar(pNode, pParent, name, floatVar, pCCBReader);
            CC_SAFE_DELETE_ARRAY(floatVar);
            break;
        }
        case kCCBPropTypeCheck:
        {
            bool check = this->parsePropTypeCheck(pNode, pParent, pCCBReader, name);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeCheck(pNode, pParent, name, check, pCCBReader);
            break;
        }
        case kCCBPropTypeSpriteFrame:
        {
            // May be NULL when the layout names no file; the handlers have to cope with that.
            CCSpriteFrame * ccSpriteFrame = this->parsePropTypeSpriteFrame(pNode, pParent, pCCBReader, name);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeSpriteFrame(pNode, pParent, name, ccSpriteFrame, pCCBReader);
            break;
        }
        case kCCBPropTypeAnimation:
        {
            CCAnimation * ccAnimation = this->parsePropTypeAnimation(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeAnimation(pNode, pParent, name, ccAnimation, pCCBReader);
            break;
        }
        case kCCBPropTypeTexture:
        {
            CCTexture2D * ccTexture2D = this->parsePropTypeTexture(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeTexture(pNode, pParent, name, ccTexture2D, pCCBReader);
            break;
        }
        case kCCBPropTypeByte:
        {
            unsigned char byte = this->parsePropTypeByte(pNode, pParent, pCCBReader, name);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeByte(pNode, pParent, name, byte, pCCBReader);
            break;
        }
        case kCCBPropTypeColor3:
        {
            ccColor3B color3B = this->parsePropTypeColor3(pNode, pParent, pCCBReader, name);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeColor3(pNode, pParent, name, color3B, pCCBReader);
            break;
        }
        case kCCBPropTypeColor4FVar:
        {
            ccColor4F * color4FVar = this->parsePropTypeColor4FVar(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeColor4FVar(pNode, pParent, name, color4FVar, pCCBReader);
            CC_SAFE_DELETE_ARRAY(color4FVar);
            break;
        }
        case kCCBPropTypeFlip:
        {
            bool * flip = this->parsePropTypeFlip(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeFlip(pNode, pParent, name, flip, pCCBReader);
            CC_SAFE_DELETE_ARRAY(flip);
            break;
        }
        case kCCBPropTypeBlendmode:
        {
            ccBlendFunc blendFunc = this->parsePropTypeBlendFunc(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeBlendFunc(pNode, pParent, name, blendFunc, pCCBReader);
            break;
        }
        case kCCBPropTypeFntFile:
        {
            // Held as a std::string so that the c_str() pointer passed to the handler stays valid
            // through the call.
            std::string fntFile = this->parsePropTypeFntFile(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeFntFile(pNode, pParent, name, fntFile.c_str(), pCCBReader);
            break;
        }
        case kCCBPropTypeFontTTF:
        {
            std::string fontTTF = this->parsePropTypeFontTTF(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeFontTTF(pNode, pParent, name, fontTTF.c_str(), pCCBReader);
            break;
        }
        case kCCBPropTypeString:
        {
            std::string string = this->parsePropTypeString(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeString(pNode, pParent, name, string.c_str(), pCCBReader);
            break;
        }
        case kCCBPropTypeText:
        {
            std::string text = this->parsePropTypeText(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeText(pNode, pParent, name, text.c_str(), pCCBReader);
            break;
        }
        case kCCBPropTypeBlock:
        {
            // NULL means that there is nothing to bind. It is still passed on, so block handlers
            // must test it; the control case below filters NULL out before the call.
            BlockData * blockData = this->parsePropTypeBlock(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeBlock(pNode, pParent, name, blockData, pCCBReader);
            CC_SAFE_DELETE(blockData);
            break;
        }
        case kCCBPropTypeBlockCCControl:
        {
            BlockCCControlData * blockCCControlData = this->parsePropTypeBlockCCControl(pNode, pParent, pCCBReader);
            if (setProp && blockCCControlData != NULL && !pCCBReader->hasFailed())
                this->onHandlePropTypeBlockCCControl(pNode, pParent, name, blockCCControlData, pCCBReader);
            CC_SAFE_DELETE(blockCCControlData);
            break;
        }
        case kCCBPropTypeCCBFile:
        {
            // Reads a whole nested file before returning. NULL, for an empty name or a file that
            // can't be loaded, is passed to the handler like a node.
            CCNode * ccbFileNode = this->parsePropTypeCCBFile(pNode, pParent, pCCBReader);
            if (setProp && !pCCBReader->hasFailed())
                this->onHandlePropTypeCCBFile(pNode, pParent, name, ccbFileNode, pCCBReader);
            break;
        }
        default:
            // The size of an unknown payload is unknown: the rest of the data can't be read.
            ASSERT_FAIL_UNEXPECTED_PROPERTY(name);
            // Sets the failed state that the loop condition tests, so no further entry is read.
            pCCBReader->setFailed("unknown property type");
            break;
        }
    }
}

// Reads x, y and a position type, and converts them to an absolute point for the parent's
// container. For percent, (50, 25) in a 480 by 320 container gives (240, 80).
CCPoint CCNodeLoader::parsePropTypePosition(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader, const char *pPropertyName)
{
    float x = pCCBReader->readFloat();
    float y = pCCBReader->readFloat();

    int type = pCCBReader->readInt(false);

    CCSize containerSize = pCCBReader->getAnimationManager()->getContainerSize(pParent);

    CCPoint pt = getAbsolutePosition(ccp(x, y), type, containerSize, pPropertyName, pCCBReader->getCCBFileName());
    pNode->setPosition(pt);

    // The base value for animation keeps x, y and type as read, not the converted point. The set
    // of animated names may be NULL, which counts as no animated properties.
    std::set<std::string> *animated = pCCBReader->getAnimatedProperties();
    if (animated && animated->find(pPropertyName) != animated->end())
    {
        CCArray *baseValue = CCArray::create();
        baseValue->addObject(CCBValue::create(x));
        baseValue->addObject(CCBValue::create(y));
        baseValue->addObject(CCBValue::create(type));
        pCCBReader->getAnimationManager()->setBaseValue(baseValue, pNode, pPropertyName);
    }

    return pt;
}

// Two floats with no type after them, so the point isn't converted; the base handler uses it as
// the anchor point.
CCPoint CCNodeLoader::parsePropTypePoint(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    float x = pCCBReader->readFloat();
    float y = pCCBReader->readFloat();

    return CCPoint(x, y);
}

CCPoint CCNodeLoader::parsePropTypePointLock(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    float x = pCCBReader->readFloat();
    float y = pCCBReader->readFloat();

    return CCPoint(x, y);
}

// Reads width, height and a size type, which says how to take the two numbers against the
// container. The result is an absolute size.
CCSize CCNodeLoader::parsePropTypeSize(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    float width = pCCBReader->readFloat();
    float height = pCCBReader->readFloat();

    int type = pCCBReader->readInt(false);

    CCSize containerSize = pCCBReader->getAnimationManager()->getContainerSize(pParent);

    switch (type)
    {
    case kCCBSizeTypeAbsolute:
        /* Nothing. */
        break;
    case kCCBSizeTypeRelativeContainer:
        // The stored numbers are the margins left over: a width of 20 in a container 480 wide
        // gives 460.
        width = containerSize.width - width;
        height = containerSize.height - height;
        break;
    case kCCBSizeTypePercent:
        width = ccbPercentOf(containerSize.width, width, "size", pCCBReader->getCCBFileName());
        height = ccbPercentOf(containerSize.height, height, "size", pCCBReader->getCCBFileName());
        break;
    case kCCBSizeTypeHorizontalPercent:
        // Just the width is a percentage here; the height stays as an absolute value. With 50 and
        // 40 in a container 480 wide, the size is 240 by 40.
        width = ccbPercentOf(containerSize.width, width, "size", pCCBReader->getCCBFileName());
        break;
    case kCCBSizeTypeVerticalPercent:
        height = ccbPercentOf(containerSize.height, height, "size", pCCBReader->getCCBFileName());
        break;
    case kCCBSizeTypeMultiplyResolution:
    {
        float resolutionScale = CCBReader::getResolutionScale();
        width *= resolutionScale;
        height *= resolutionScale;
        break;
    }
    default:
        // The three values have been read by now, so the data stays in step; the size is used
        // unconverted.
        CCLog("Unknown CCB type.");
        break;
    }

    return CCSize(width, height);
}

// Sets the scale on the node, records the base value if the property is animated, and returns the
// two factors for the handler in an array the caller must free with delete[].
float * CCNodeLoader::parsePropTypeScaleLock(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader, const char *pPropertyName)
{
    float x = pCCBReader->readFloat();
    float y = pCCBReader->readFloat();

    int type = pCCBReader->readInt(false);

    // Passes the factors as read, since setRelativeScale multiplies them by the resolution scale
    // itself.
    setRelativeScale(pNode, x, y, type, pPropertyName);

    std::set<std::string> *animated = pCCBReader->getAnimatedProperties();
    if (animated && animated->find(pPropertyName) != animated->end())
    {
        CCArray *baseValue = CCArray::create();
        baseValue->addObject(CCBValue::create(x));
        baseValue->addObject(CCBValue::create(y));
        baseValue->addObject(CCBValue::create(type));
        pCCBReader->getAnimationManager()->setBaseValue(baseValue, pNode, pPropertyName);
    }

    // Has to come after the base value is stored, which holds the unscaled factors together with
    // their type. With a resolution scale of 2, a factor of 1.5 is returned as 3 while the base
    // value stays 1.5.
    if (type == kCCBScaleTypeMultiplyResolution)
    {
        x *= CCBReader::getResolutionScale();
        y *= CCBReader::getResolutionScale();
    }

    float * scaleLock = new float[2];
    scaleLock[0] = x;
    scaleLock[1] = y;

    return scaleLock;
}

// Index 0 is x and index 1 is y, the order in which the base handler sets the skew. The caller
// frees the array.
float * CCNodeLoader::parsePropTypeFloatXY(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    float x = pCCBReader->readFloat();
    float y = pCCBReader->readFloat();

    float * floatXY = new float[2];
    floatXY[0] = x;
    floatXY[1] = y;

    return floatXY;
}

float CCNodeLoader::parsePropTypeFloat(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    return pCCBReader->readFloat();
}

// Returns the angle as read. For an animated property the base value is a single CCBValue, not an
// array as for position and scale.
float CCNodeLoader::parsePropTypeDegrees(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader, const char *pPropertyName)
{
    float ret = pCCBReader->readFloat();
    std::set<std::string> *animated = pCCBReader->getAnimatedProperties();
    if (animated && animated->find(pPropertyName) != animated->end())
    {
        CCBValue *value = CCBValue::create(ret);
        pCCBReader->getAnimationManager()->setBaseValue(value, pNode, pPropertyName);
    }

    return ret;
}

float CCNodeLoader::parsePropTypeFloatScale(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    float f = pCCBReader->readFloat();

    // Read even if it has no effect on the result, as it is part of the payload. With the
    // resolution scale type and a scale of 2, a value of 12 becomes 24.
    int type = pCCBReader->readInt(false);

    if (type == kCCBScaleTypeMultiplyResolution)
        f *= CCBReader::getResolutionScale();

    return f;
}

int CCNodeLoader::parsePropTypeInteger(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    // true asks for a signed value, so negative tags and custom integers come through; counts and
    // type codes in this file are read with false.
    return pCCBReader->readInt(true);
}

int CCNodeLoader::parsePropTypeIntegerLabeled(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    return pCCBReader->readInt(true);
}

// Returns the pair in the order read, f at index 0 and fVar at index 1, in an array that
// parseProperties frees.
float * CCNodeLoader::parsePropTypeFloatVar(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    float f = pCCBReader->readFloat();
    float fVar = pCCBReader->readFloat();

    float * arr = new float[2];
    arr[0] = f;
    arr[1] = fVar;

    return arr;
}

bool CCNodeLoader::parsePropTypeCheck(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader, const char *pPropertyName)
{
    bool ret = pCCBReader->readBool();

    std::set<std::string> *animated = pCCBReader->getAnimatedProperties();
    if (animated && animated->find(pPropertyName) != animated->end())
    {
        CCBValue *value = CCBValue::create(ret);
        pCCBReader->getAnimationManager()->setBaseValue(value, pNode, pPropertyName);
    }

    return ret;
}

// Reads both names before any test, so that the data stays in step. An empty file name gives NULL
// and leaves no base value; otherwise the reader looks the frame up from sheet and file.
CCSpriteFrame * CCNodeLoader::parsePropTypeSpriteFrame(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader, const char *pPropertyName)
{
    std::string spriteSheet = pCCBReader->readCachedString();
    std::string spriteFile = pCCBReader->readCachedString();
    if (pCCBReader->hasFailed())
        return NULL;

    CCSpriteFrame *spriteFrame = NULL;
    if (spriteFile.length() != 0)
    {
        spriteFrame = pCCBReader->spriteFrameFor(spriteSheet, spriteFile);

        std::set<std::string> *animated = pCCBReader->getAnimatedProperties();
        if (animated && animated->find(pPropertyName) != animated->end())
            pCCBReader->getAnimationManager()->setBaseValue(spriteFrame, pNode, pPropertyName);
    }

    return spriteFrame;
}

// Loads the animations of a file into the shared cache and returns the one with the given name.
// The result belongs to the cache, so the caller must not release it.
CCAnimation * CCNodeLoader::parsePropTypeAnimation(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    std::string animationFile = pCCBReader->getCCBRootPath() + pCCBReader->readCachedString();
    std::string animation = pCCBReader->readCachedString();
    if (pCCBReader->hasFailed())
        return NULL;

    CCAnimation * ccAnimation = NULL;

    // Relative paths are cut to their last component, as the editor's iOS runtime does.
    animation = CCBReader::lastPathComponent(animation.c_str());
    animationFile = CCBReader::lastPathComponent(animationFile.c_str());

    // An empty name means no animation is chosen: the file isn't loaded and NULL is returned.
    if (animation.length() > 0)
    {
        CCAnimationCache * animationCache = CCAnimationCache::sharedAnimationCache();
        animationCache->addAnimationsWithFile(animationFile.c_str());

        // Gives NULL if the cache has no animation of that name, and the handler then receives
        // NULL.
        ccAnimation = animationCache->animationByName(animation.c_str());
    }
    return ccAnimation;
}

CCTexture2D * CCNodeLoader::parsePropTypeTexture(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    std::string file = pCCBReader->readCachedString();
    // Tested before the root path is put in front, because the joined path may be non-empty even
    // without a file name.
    if (pCCBReader->hasFailed() || file.length() == 0)
        return NULL;
    std::string spriteFile = pCCBReader->getCCBRootPath() + file;
    // The cache returns the same texture for a path it has already loaded and keeps ownership of
    // it.
    return CCTextureCache::sharedTextureCache()->addImage(spriteFile.c_str());
}

unsigned char CCNodeLoader::parsePropTypeByte(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader, const char *pPropertyName)
{
    unsigned char ret = pCCBReader->readByte();

    std::set<std::string> *animated = pCCBReader->getAnimatedProperties();
    if (animated && animated->find(pPropertyName) != animated->end())
        pCCBReader->getAnimationManager()->setBaseValue(CCBValue::create(ret), pNode, pPropertyName);

    return ret;
}

ccColor3B CCNodeLoader::parsePropTypeColor3(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader, const char *pPropertyName)
{
    // Read in separate statements because the file order is red, green, blue and C++ doesn't fix
    // the order in which function arguments are evaluated.
    unsigned char red = pCCBReader->readByte();
    unsigned char green = pCCBReader->readByte();
    unsigned char blue = pCCBReader->readByte();

    ccColor3B color = { red, green, blue };
    std::set<std::string> *animated = pCCBReader->getAnimatedProperties();
    if (animated && animated->find(pPropertyName) != animated->end())
    {
        ccColor3BWapper *value = ccColor3BWapper::create(color);
        pCCBReader->getAnimationManager()->setBaseValue(value, pNode, pPropertyName);
    }
    return color;
}

// Reads eight floats: the color as r, g, b, a, then the matching Var components in the same order.
// Index 0 of the result holds the color and index 1 the Var values; the caller frees both with one
// delete[].
ccColor4F * CCNodeLoader::parsePropTypeColor4FVar(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    float red = pCCBReader->readFloat();
    float green = pCCBReader->readFloat();
    float blue = pCCBReader->readFloat();
    float alpha = pCCBReader->readFloat();
    float redVar = pCCBReader->readFloat();
    float greenVar = pCCBReader->readFloat();
    float blueVar = pCCBReader->readFloat();
    float alphaVar = pCCBReader->readFloat();

    ccColor4F * colors = new ccColor4F[2];
    colors[0].r = red;
    colors[0].g = green;
    colors[0].b = blue;
    colors[0].a = alpha;

    colors[1].r = redVar;
    colors[1].g = greenVar;
    colors[1].b = blueVar;
    colors[1].a = alphaVar;

    return colors;
}

// Index 0 is the flip in x, index 1 in y; the caller frees the array.
bool * CCNodeLoader::parsePropTypeFlip(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    bool flipX = pCCBReader->readBool();
    bool flipY = pCCBReader->readBool();

    bool * arr = new bool[2];
    arr[0] = flipX;
    arr[1] = flipY;

    return arr;
}

ccBlendFunc CCNodeLoader::parsePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    // Source comes before destination in the file; swapping the two reads would swap the blend
    // factors.
    int source = pCCBReader->readInt(false);
    int destination = pCCBReader->readInt(false);

    ccBlendFunc blendFunc;
    blendFunc.src = source;
    blendFunc.dst = destination;

    return blendFunc;
}

std::string CCNodeLoader::parsePropTypeFntFile(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    std::string file = pCCBReader->readCachedString();
    // An empty name stays empty, so that a handler can tell it from a path; with the root path in
    // front it could look like a file.
    if (file.empty())
        return file;
    return pCCBReader->getCCBRootPath() + file;
}

std::string CCNodeLoader::parsePropTypeString(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    return pCCBReader->readCachedString();
}

std::string CCNodeLoader::parsePropTypeText(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    // Same encoding as a string property, but the text reaches a handler of its own, while plain
    // strings end up as custom properties by default.
    return pCCBReader->readCachedString();
}

std::string CCNodeLoader::parsePropTypeFontTTF(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    // Returned without the root path, unlike a bitmap font file, so a handler that wants a path
    // has to build it.
    return pCCBReader->readCachedString();
}

// Maps the target type from the file to an object: the root of the current file or the reader's
// owner. Other types give NULL, which resolveSelector reports and treats as nothing to bind.
static CCObject* selectorTarget(CCBReader *pCCBReader, int selectorTarget)
{
    if (selectorTarget == kCCBTargetTypeDocumentRoot)
        return pCCBReader->getAnimationManager()->getRootNode();
    if (selectorTarget == kCCBTargetTypeOwner)
        return pCCBReader->getOwner();
    return NULL;
}

// Resolves a selector read from the file, asking the target itself first and then the
// reader's resolver. Under JS control only the callback name is recorded. Returns 0 (and
// leaves pTarget alone) when there is nothing to bind.
template <class Handler>
static Handler resolveSelector(CCNode * pNode, CCBReader * pCCBReader, const std::string & selectorName,
                               int selectorTargetType,
                               Handler (CCBSelectorResolver::*resolve)(CCObject *, const char *),
                               CCObject *& pTarget)
{
    // Nothing is resolved to native code here: names and nodes are recorded in pairs, owner
    // callbacks in one set of lists and the others in the document lists. An empty name is skipped
    // for both, so the pairs stay matched.
    if (pCCBReader->isJSControlled())
    {
        if (selectorTargetType == kCCBTargetTypeOwner && !selectorName.empty())
        {
            pCCBReader->addOwnerCallbackName(selectorName);
            pCCBReader->addOwnerCallbackNode(pNode);
        }
        else if (!selectorName.empty())
        {
            pCCBReader->addDocumentCallbackName(selectorName);
            pCCBReader->addDocumentCallbackNode(pNode);
        }
        return 0;
    }

    CCObject * target = selectorTarget(pCCBReader, selectorTargetType);
    if (target == NULL)
    {
        CCLOG("Unexpected NULL target for selector.");
        return 0;
    }
    if (selectorName.length() == 0)
    {
        CCLOG("Unexpected empty selector.");
        return 0;
    }

    Handler handler = 0;

    // The target can resolve selectors itself if it implements CCBSelectorResolver. The member
    // pointer resolve chooses between the menu item and the control lookup, so one template serves
    // both.
    CCBSelectorResolver * targetAsCCBSelectorResolver = dynamic_cast<CCBSelectorResolver *>(target);
    if (targetAsCCBSelectorResolver != NULL)
        handler = (targetAsCCBSelectorResolver->*resolve)(target, selectorName.c_str());

    if (handler == 0)
    {
        CCBSelectorResolver * ccbSelectorResolver = pCCBReader->getCCBSelectorResolver();
        if (ccbSelectorResolver != NULL)
            handler = (ccbSelectorResolver->*resolve)(target, selectorName.c_str());
    }

    if (handler == 0)
    {
        CCLOG("Skipping selector '%s' since no CCBSelectorResolver is present.", selectorName.c_str());
        return 0;
    }

    // Written on success alone, which keeps target and handler matched for the caller.
    pTarget = target;
    return handler;
}

BlockData * CCNodeLoader::parsePropTypeBlock(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    std::string selectorName = pCCBReader->readCachedString();
    int selectorTargetType = pCCBReader->readInt(false);
    // Both fields are read before this return, so an entry without a target still leaves the data
    // at the next property.
    if (pCCBReader->hasFailed() || selectorTargetType == kCCBTargetTypeNone)
        return NULL;

    CCObject * target = NULL;
    SEL_MenuHandler selMenuHandler = resolveSelector(pNode, pCCBReader, selectorName, selectorTargetType,
                                                     &CCBSelectorResolver::onResolveCCBCCMenuItemSelector, target);
    if (selMenuHandler == 0)
        return NULL;

    // Made when a handler was found, so a non-NULL result has a non-NULL handler. Ownership passes
    // to parseProperties.
    BlockData * blockData = new BlockData();
    blockData->mSELMenuHandler = selMenuHandler;
    blockData->mTarget = target;
    return blockData;
}

BlockCCControlData * CCNodeLoader::parsePropTypeBlockCCControl(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    std::string selectorName = pCCBReader->readCachedString();
    int selectorTargetType = pCCBReader->readInt(false);
    // This third field has to be read before the early return below, or the next property would
    // start inside this one.
    int controlEvents = pCCBReader->readInt(false);
    if (pCCBReader->hasFailed() || selectorTargetType == kCCBTargetTypeNone)
        return NULL;

    CCObject * target = NULL;
    SEL_CCControlHandler selCCControlHandler = resolveSelector(pNode, pCCBReader, selectorName, selectorTargetType,
                                                               &CCBSelectorResolver::onResolveCCBCCControlSelector, target);
    if (selCCControlHandler == 0)
        return NULL;

    BlockCCControlData * blockCCControlData = new BlockCCControlData();
    blockCCControlData->mSELCCControlHandler = selCCControlHandler;
    blockCCControlData->mTarget = target;
    blockCCControlData->mControlEvents = controlEvents;
    return blockCCControlData;
}

// Loads a nested layout and returns its root, or NULL. An empty name or a missing file is logged
// without marking the outer read as failed, so the rest of the outer file is still processed.
CCNode * CCNodeLoader::parsePropTypeCCBFile(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader)
{
    std::string name = pCCBReader->readCachedString();
    if (pCCBReader->hasFailed())
        return NULL;
    if (name.empty())
    {
        CCLog("CCBReader: empty sub-file name");
        return NULL;
    }
    std::string ccbFileName = pCCBReader->getCCBRootPath() + name;

    /* Change path extension to .ccbi. */
    std::string ccbFileWithoutPathExtension = CCBReader::deletePathExtension(ccbFileName.c_str());
    // For example, a stored "ui/Button.ccb" is loaded as "ui/Button.ccbi" under the root path.
    ccbFileName = ccbFileWithoutPathExtension + ".ccbi";

    // Load sub file
    std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(ccbFileName.c_str());
    unsigned long size = 0;
    unsigned char * pBytes = CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    if (!pBytes || size == 0)
    {
        CC_SAFE_DELETE_ARRAY(pBytes);
        CCLog("CCBReader: can't load sub-file '%s'", ccbFileName.c_str());
        return NULL;
    }

    // Relative positions and sizes in the sub-file's root are worked out against this size: the
    // parent's content size, or the outer file's container when the node has no parent.
    CCSize containerSize = pParent ? pParent->getContentSize()
                                   : pCCBReader->getAnimationManager()->getRootContainerSize();
    CCNode *ccbFileNode = pCCBReader->readSubFile(pBytes, size, containerSize, ccbFileName);
    // The buffer is needed until readSubFile returns and is then freed, whether it gave a node or
    // NULL.
    delete[] pBytes;
    if (!ccbFileNode)
        CCLog("CCBReader: can't read sub-file '%s'", ccbFileName.c_str());
    return ccbFileNode;
}

void CCNodeLoader::onHandlePropTypePosition(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCPoint pPosition, CCBReader * pCCBReader)
{
    if (strcmp(pPropertyName, PROPERTY_POSITION) == 0) {
        pNode->setPosition(pPosition);
    } else {
        ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
    }
}

void CCNodeLoader::onHandlePropTypePoint(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCPoint pPoint, CCBReader * pCCBReader)
{
    if (strcmp(pPropertyName, PROPERTY_ANCHORPOINT) == 0) {
        pNode->setAnchorPoint(pPoint);
    } else {
        ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
    }
}

// A plain node has no property of this type, so a name that gets here wasn't taken by a subclass;
// handlers below with the same body work alike.
void CCNodeLoader::onHandlePropTypePointLock(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCPoint pPointLock, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCSize pSize, CCBReader * pCCBReader)
{
    if (strcmp(pPropertyName, PROPERTY_CONTENTSIZE) == 0) {
        pNode->setContentSize(pSize);
    } else {
        ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
    }
}

void CCNodeLoader::onHandlePropTypeFloatXY(CCNode * pNode, CCNode * pParent, const char* pPropertyName, float * pFloat, CCBReader * pCCBReader)
{
    if (strcmp(pPropertyName, PROPERTY_SKEW) == 0) {
        pNode->setSkewX(pFloat[0]);
        pNode->setSkewY(pFloat[1]);
    } else {
        ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
    }
}

void CCNodeLoader::onHandlePropTypeScaleLock(CCNode * pNode, CCNode * pParent, const char* pPropertyName, float * pScaleLock, CCBReader * pCCBReader)
{
    if (strcmp(pPropertyName, PROPERTY_SCALE) == 0) {
        pNode->setScaleX(pScaleLock[0]);
        pNode->setScaleY(pScaleLock[1]);
    } else {
        ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
    }
}

void CCNodeLoader::onHandlePropTypeFloat(CCNode * pNode, CCNode * pParent, const char* pPropertyName, float pFloat, CCBReader * pCCBReader)
{
    // No float property belongs to the node itself, so the value is kept under its name; a second
    // value of the same name replaces the first.
    m_pCustomProperties->setObject(CCBValue::create(pFloat), pPropertyName);
}

void CCNodeLoader::onHandlePropTypeDegrees(CCNode * pNode, CCNode * pParent, const char* pPropertyName, float pDegrees, CCBReader * pCCBReader)
{
    if (strcmp(pPropertyName, PROPERTY_ROTATION) == 0) {
        pNode->setRotation(pDegrees);
    } else if (strcmp(pPropertyName, PROPERTY_ROTATIONX) == 0) {
        pNode->setRotationX(pDegrees);
    } else if (strcmp(pPropertyName, PROPERTY_ROTATIONY) == 0) {
        pNode->setRotationY(pDegrees);
    } else {
        ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
    }
}

void CCNodeLoader::onHandlePropTypeFloatScale(CCNode * pNode, CCNode * pParent, const char* pPropertyName, float pFloatScale, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeInteger(CCNode * pNode, CCNode * pParent, const char* pPropertyName, int pInteger, CCBReader * pCCBReader)
{
    if (strcmp(pPropertyName, PROPERTY_TAG) == 0) {
        pNode->setTag(pInteger);
    } else {
        // Names other than the tag are kept as custom properties rather than reported, so a layout
        // can carry extra integers.
        m_pCustomProperties->setObject(CCBValue::create(pInteger), pPropertyName);
    }
}

void CCNodeLoader::onHandlePropTypeIntegerLabeled(CCNode * pNode, CCNode * pParent, const char* pPropertyName, int pIntegerLabeled, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeFloatVar(CCNode * pNode, CCNode * pParent, const char* pPropertyName, float * pFloatVar, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeCheck(CCNode * pNode, CCNode * pParent, const char* pPropertyName, bool pCheck, CCBReader * pCCBReader)
{
    if (strcmp(pPropertyName, PROPERTY_VISIBLE) == 0) {
        pNode->setVisible(pCheck);
    } else if (strcmp(pPropertyName, PROPERTY_IGNOREANCHORPOINTFORPOSITION) == 0) {
        pNode->ignoreAnchorPointForPosition(pCheck);
    } else {
        // Subclasses take their own flags first, for example touch for layers, so what arrives
        // here was passed on by them.
        m_pCustomProperties->setObject(CCBValue::create(pCheck), pPropertyName);
    }
}

void CCNodeLoader::onHandlePropTypeSpriteFrame(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCSpriteFrame * pCCSpriteFrame, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeAnimation(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCAnimation * pCCAnimation, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeTexture(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCTexture2D * pCCTexture2D, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeByte(CCNode * pNode, CCNode * pParent, const char* pPropertyName, unsigned char pByte, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char* pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeColor4FVar(CCNode * pNode, CCNode * pParent, const char* pPropertyName, ccColor4F * pCCColor4FVar, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeFlip(CCNode * pNode, CCNode * pParent, const char* pPropertyName, bool * pFlip, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, const char* pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeFntFile(CCNode * pNode, CCNode * pParent, const char* pPropertyName, const char * pFntFile, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeString(CCNode * pNode, CCNode * pParent, const char* pPropertyName, const char * pString, CCBReader * pCCBReader)
{
    // Unlike text, font and file names, which are reported when no subclass takes them, strings
    // are stored under their name.
    m_pCustomProperties->setObject(CCBValue::create(pString), pPropertyName);
}

void CCNodeLoader::onHandlePropTypeText(CCNode * pNode, CCNode * pParent, const char* pPropertyName, const char * pText, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeFontTTF(CCNode * pNode, CCNode * pParent, const char* pPropertyName, const char * pFontTTF, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeBlock(CCNode * pNode, CCNode * pParent, const char* pPropertyName, BlockData * pBlockData, CCBReader * pCCBReader)
{
    // Reached when no subclass takes the name, even with a NULL pBlockData.
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeBlockCCControl(CCNode * pNode, CCNode * pParent, const char* pPropertyName, BlockCCControlData * pBlockCCControlData, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeCCBFile(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCNode * pCCBFileNode, CCBReader * pCCBReader)
{
    ASSERT_FAIL_UNEXPECTED_PROPERTY(pPropertyName);
}

NS_CC_EXT_END
