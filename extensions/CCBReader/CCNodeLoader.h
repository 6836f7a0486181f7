/*
 * Turns the property records of an interface file, read through a CCBReader, into settings on a
 * newly made node. Work starts in loadCCNode, where the virtual createCCNode decides which class
 * is built; parseProperties then needs that node to exist, because it is handed in as pNode. For
 * each type of record there is a pair of virtual methods: a parsePropType method takes the value
 * out of the reader, and the onHandlePropType method of the same suffix applies it by property
 * name. The reader's position is shared by all the parsing, so records have to be read in file
 * order.
 */
#ifndef _CCB_CCNODELOADER_H_
#define _CCB_CCNODELOADER_H_

#include <string>
#include "cocoa/CCObject.h"
#include "cocoa/CCGeometry.h"
#include "ccTypes.h"
#include "base_nodes/CCNode.h"
#include "platform/CCPlatformMacros.h"
#include "platform/CCCommon.h"
#include "CCBReader.h"
#include "CCBValue.h"
#include "CCBSelectorResolver.h"
#include "CCBMemberVariableAssigner.h"
#include "CCNodeLoaderListener.h"

// These names are declared here, ahead of the extension namespace, because declaring them inside
// it would create separate types such as cocos2d::extension::CCAnimation. Forward declarations are
// enough while the header uses these classes only through pointers; a source file that calls their
// methods needs the full headers.
NS_CC_BEGIN
class CCSpriteFrame;
class CCAnimation;
class CCTexture2D;
class CCDictionary;
NS_CC_END

NS_CC_EXT_BEGIN

#define PROPERTY_POSITION "position"
#define PROPERTY_CONTENTSIZE "contentSize"
#define PROPERTY_SKEW "skew"
#define PROPERTY_ANCHORPOINT "anchorPoint"
#define PROPERTY_SCALE "scale"
#define PROPERTY_ROTATION "rotation"
#define PROPERTY_ROTATIONX "rotationX"
#define PROPERTY_ROTATIONY "rotationY"
#define PROPERTY_TAG "tag"
#define PROPERTY_IGNOREANCHORPOINTFORPOSITION "ignoreAnchorPointForPosition"
#define PROPERTY_VISIBLE "visible"

// Unknown properties are logged and the read goes on (their bytes have been consumed).
#define ASSERT_FAIL_UNEXPECTED_PROPERTY(PROPERTY) cocos2d::CCLog("Unexpected property: '%s'!\n", PROPERTY);
#define ASSERT_FAIL_UNEXPECTED_PROPERTYTYPE(PROPERTY) cocos2d::CCLog("Unexpected property type: '%d'!\n", PROPERTY);

#define CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(T) virtual T * createCCNode(cocos2d::CCNode * pParent, cocos2d::extension::CCBReader * pCCBReader) { \
    return T::create(); \
}

#define CCB_PURE_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(T) virtual T * createCCNode(cocos2d::CCNode * pParent, cocos2d::extension::CCBReader * pCCBReader) = 0

struct BlockData {
    // A pointer to a member function, so it can't be called alone: it has to be paired with an
    // object, which is mTarget.
    SEL_MenuHandler mSELMenuHandler;
    // A plain pointer in a struct without a destructor: holding it here neither retains nor
    // releases the target.
    CCObject * mTarget;
};

// Kept apart from BlockData because the selector types differ: a control handler also receives the
// event that fired, while a menu handler gets only the sender.
struct BlockCCControlData {
    SEL_CCControlHandler mSELCCControlHandler;
    CCObject * mTarget;
    // A bit mask, so one record can register several events. With touch down as 1 and touch up
    // inside as 32, a value of 33 selects both.
    int mControlEvents;
};

/** Creates one class of node and applies the properties of its records. Subclass to add classes. */
class CCNodeLoader : public CCObject
{
public:
    CCNodeLoader();
    // Virtual because the reference count drops through CCObject, and the final release must still
    // run a subclass's destructor.
    virtual ~CCNodeLoader();
    // Gives an autoreleased loader, so a caller that wants it beyond the current pool drain must
    // retain it or put it in a container that does.
    CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CCNodeLoader, loader);

    // Gets its node from createCCNode, so a subclass normally changes the class through that hook
    // and leaves this method alone.
    virtual CCNode * loadCCNode(CCNode *, CCBReader * pCCBReader);
    // Chooses the parse method by the type stored in the record, not by the property name. The
    // value has to be read even when nobody wants the property, otherwise the next record would
    // start at the wrong byte.
    virtual void parseProperties(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    /** Float, Integer (but "tag"), unhandled Check and String properties of the node last read. */
    virtual CCDictionary* getCustomProperties();

protected:
    // Expands to a createCCNode that returns CCNode::create(). A subclass repeats the macro with
    // its own class, which overrides this one because a covariant return type is allowed; that
    // class must derive from CCNode and have a create() callable without arguments.
    CCB_VIRTUAL_NEW_AUTORELEASE_CREATECCNODE_METHOD(CCNode);

    // The parent is passed because a position can be relative to its size: 50 percent across a
    // parent 480 wide gives 240. The parent's size therefore has to be set before its children are
    // parsed. An override here or in the methods below must consume the same bytes as the version
    // it replaces.
    virtual CCPoint parsePropTypePosition(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader, const char *pPropertyName);
    virtual CCPoint parsePropTypePoint(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual CCPoint parsePropTypePointLock(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual CCSize parsePropTypeSize(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    // Like the other parse methods that take pPropertyName, this one needs the name so that the
    // value can also be recorded as the base value of an animated property. The result is a pair,
    // x then y.
    virtual float * parsePropTypeScaleLock(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader, const char *pPropertyName);
    virtual float parsePropTypeFloat(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual float parsePropTypeDegrees(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader, const char *pPropertyName);
    virtual float parsePropTypeFloatScale(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual int parsePropTypeInteger(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual int parsePropTypeIntegerLabeled(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    // Two floats, the value followed by its variance. The pointer type doesn't show the length, so
    // the matching handler must rely on this layout.
    virtual float * parsePropTypeFloatVar(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual bool parsePropTypeCheck(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader, const char *pPropertyName);
    virtual CCSpriteFrame * parsePropTypeSpriteFrame(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader, const char *pPropertyName);
    virtual CCAnimation * parsePropTypeAnimation(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual CCTexture2D * parsePropTypeTexture(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual unsigned char parsePropTypeByte(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader, const char *pPropertyName);
    virtual ccColor3B parsePropTypeColor3(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader, const char *pPropertyName);
    // Two colours in a row, base then variance, in the same manner as the float pair.
    virtual ccColor4F * parsePropTypeColor4FVar(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    // Two flags, horizontal then vertical.
    virtual bool * parsePropTypeFlip(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual ccBlendFunc parsePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual std::string parsePropTypeFntFile(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual std::string parsePropTypeString(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual std::string parsePropTypeText(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual std::string parsePropTypeFontTTF(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual BlockData * parsePropTypeBlock(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual BlockCCControlData * parsePropTypeBlockCCControl(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    // The nested file is loaded during this call, so the handler receives a built node and not a
    // file name.
    virtual CCNode * parsePropTypeCCBFile(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);
    virtual float * parsePropTypeFloatXY(CCNode * pNode, CCNode * pParent, CCBReader * pCCBReader);

    // A subclass overriding one of these handlers compares pPropertyName with the names it knows
    // and passes the rest to its base class. Without that last step, inherited properties of this
    // type, such as "position" here, would no longer reach the node.
    virtual void onHandlePropTypePosition(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCPoint pPosition, CCBReader * pCCBReader);
    virtual void onHandlePropTypePoint(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCPoint pPoint, CCBReader * pCCBReader);
    virtual void onHandlePropTypePointLock(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCPoint pPointLock, CCBReader * pCCBReader);
    virtual void onHandlePropTypeSize(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCSize pSize, CCBReader * pCCBReader);
    // Receives the pair from parsePropTypeScaleLock: index 0 is x and index 1 is y. Copy the
    // numbers instead of keeping the pointer.
    virtual void onHandlePropTypeScaleLock(CCNode * pNode, CCNode * pParent, const char* pPropertyName, float * pScaleLock, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFloat(CCNode * pNode, CCNode * pParent, const char* pPropertyName, float pFloat, CCBReader * pCCBReader);
    virtual void onHandlePropTypeDegrees(CCNode * pNode, CCNode * pParent, const char* pPropertyName, float pDegrees, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFloatScale(CCNode * pNode, CCNode * pParent, const char* pPropertyName, float pFloatScale, CCBReader * pCCBReader);
    virtual void onHandlePropTypeInteger(CCNode * pNode, CCNode * pParent, const char* pPropertyName, int pInteger, CCBReader * pCCBReader);
    virtual void onHandlePropTypeIntegerLabeled(CCNode * pNode, CCNode * pParent, const char* pPropertyName, int pIntegerLabeled, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFloatVar(CCNode * pNode, CCNode * pParent, const char* pPropertyName, float * pFoatVar, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFloatXY(CCNode * pNode, CCNode * pParent, const char* pPropertyName, float * pFoatVar, CCBReader * pCCBReader);
    virtual void onHandlePropTypeCheck(CCNode * pNode, CCNode * pParent, const char* pPropertyName, bool pCheck, CCBReader * pCCBReader);
    virtual void onHandlePropTypeSpriteFrame(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCSpriteFrame * pCCSpriteFrame, CCBReader * pCCBReader);
    virtual void onHandlePropTypeAnimation(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCAnimation * pCCAnimation, CCBReader * pCCBReader);
    virtual void onHandlePropTypeTexture(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCTexture2D * pCCTexture2D, CCBReader * pCCBReader);
    virtual void onHandlePropTypeByte(CCNode * pNode, CCNode * pParent, const char* pPropertyName, unsigned char pByte, CCBReader * pCCBReader);
    virtual void onHandlePropTypeColor3(CCNode * pNode, CCNode * pParent, const char* pPropertyName, ccColor3B pCCColor3B, CCBReader * pCCBReader);
    virtual void onHandlePropTypeColor4FVar(CCNode * pNode, CCNode * pParent, const char* pPropertyName, ccColor4F * pCCColor4FVar, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFlip(CCNode * pNode, CCNode * pParent, const char* pPropertyName, bool * pFlip, CCBReader * pCCBReader);
    virtual void onHandlePropTypeBlendFunc(CCNode * pNode, CCNode * pParent, const char* pPropertyName, ccBlendFunc pCCBlendFunc, CCBReader * pCCBReader);
    // The parse method returns a std::string but the handler sees only a const char pointer, which
    // is valid no longer than that string. Text needed after the call must be copied; the same
    // holds for the String, Text and FontTTF handlers.
    virtual void onHandlePropTypeFntFile(CCNode * pNode, CCNode * pParent, const char* pPropertyName, const char * pFntFile, CCBReader * pCCBReader);
    virtual void onHandlePropTypeString(CCNode * pNode, CCNode * pParent, const char* pPropertyName, const char * pString, CCBReader * pCCBReader);
    virtual void onHandlePropTypeText(CCNode * pNode, CCNode * pParent, const char* pPropertyName, const char * pText, CCBReader * pCCBReader);
    virtual void onHandlePropTypeFontTTF(CCNode * pNode, CCNode * pParent, const char* pPropertyName, const char * pFontTTF, CCBReader * pCCBReader);
    virtual void onHandlePropTypeBlock(CCNode * pNode, CCNode * pParent, const char* pPropertyName, BlockData * pBlockData, CCBReader * pCCBReader);
    virtual void onHandlePropTypeBlockCCControl(CCNode * pNode, CCNode * pParent, const char* pPropertyName, BlockCCControlData * pBlockCCControlData, CCBReader * pCCBReader);
    virtual void onHandlePropTypeCCBFile(CCNode * pNode, CCNode * pParent, const char* pPropertyName, CCNode * pCCBFileNode, CCBReader * pCCBReader);

protected:
    // One dictionary per loader, not per node. When a loader serves several nodes, the values must
    // be collected before it parses the next one.
    CCDictionary* m_pCustomProperties;
};

NS_CC_EXT_END

#endif
