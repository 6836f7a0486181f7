/*
 * Declares the reader that turns a binary layout into a tree of nodes, together with the numeric
 * codes used for property, easing, position, size and scale kinds. A caller constructs a reader
 * around a loader library and calls one of the read functions, which take a file name, a data
 * object or raw bytes. The parse functions are public so that loaders can pull their own values
 * from the same reader while the graph is being built. Failure is kept as state in the reader
 * rather than thrown, so a returned value of 0 has meaning only together with hasFailed().
 */
#ifndef __CCB_CCBREADER_H__
#define __CCB_CCBREADER_H__

#include <set>
#include <string>
#include <vector>
#include "cocoa/CCObject.h"
#include "cocoa/CCGeometry.h"
#include "base_nodes/CCNode.h"
#include "platform/CCPlatformMacros.h"
#include "CCBSequence.h"

// Defines a static factory named METHOD that hands back an autoreleased T. The caller does not own
// the result and must retain it to keep it beyond the current autorelease pool.
#define CCB_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(T, METHOD) static T * METHOD() { \
    T * ptr = new T(); \
    if (ptr != NULL) { \
        ptr->autorelease(); \
        return ptr; \
    } \
    CC_SAFE_DELETE(ptr); \
    return NULL; \
}

// Same factory shape, but the object is handed out only when init() returns true. If init()
// returns false, the object is deleted on the spot and the caller gets NULL, so callers have to
// check the result.
#define CCB_STATIC_NEW_AUTORELEASE_OBJECT_WITH_INIT_METHOD(T, METHOD) static T * METHOD() { \
    T * ptr = new T(); \
    if (ptr != NULL && ptr->init()) { \
        ptr->autorelease(); \
        return ptr; \
    } \
    CC_SAFE_DELETE(ptr); \
    return NULL; \
}

#define kCCBVersion 5

NS_CC_BEGIN
class CCData;
class CCScene;
class CCArray;
class CCSpriteFrame;
NS_CC_END

NS_CC_EXT_BEGIN

enum {
    // Only the first code is written out and the rest count up from it, ending with
    // kCCBPropTypeFloatXY at 27. Inserting or reordering an entry renumbers everything after it,
    // so a new kind belongs at the end.
    kCCBPropTypePosition = 0,
    kCCBPropTypeSize,
    kCCBPropTypePoint,
    kCCBPropTypePointLock,
    kCCBPropTypeScaleLock,
    kCCBPropTypeDegrees,
    kCCBPropTypeInteger,
    kCCBPropTypeFloat,
    kCCBPropTypeFloatVar,
    kCCBPropTypeCheck,
    kCCBPropTypeSpriteFrame,
    kCCBPropTypeTexture,
    kCCBPropTypeByte,
    kCCBPropTypeColor3,
    kCCBPropTypeColor4FVar,
    kCCBPropTypeFlip,
    kCCBPropTypeBlendmode,
    kCCBPropTypeFntFile,
    kCCBPropTypeText,
    kCCBPropTypeFontTTF,
    kCCBPropTypeIntegerLabeled,
    kCCBPropTypeBlock,
    kCCBPropTypeAnimation,
    kCCBPropTypeCCBFile,
    kCCBPropTypeString,
    kCCBPropTypeBlockCCControl,
    kCCBPropTypeFloatScale,
    kCCBPropTypeFloatXY
};

enum {
    kCCBFloat0 = 0,
    kCCBFloat1,
    kCCBFloatMinus1,
    kCCBFloat05,
    kCCBFloatInteger,
    kCCBFloatFull
};

enum {
    kCCBPlatformAll = 0,
    kCCBPlatformIOS,
    kCCBPlatformMac
};

enum {
    kCCBTargetTypeNone = 0,
    kCCBTargetTypeDocumentRoot = 1,
    kCCBTargetTypeOwner = 2,
};

enum {
    // Values start at 0 and follow the order of declaration: Linear is 1, CubicIn is 2 and
    // BackInOut is 13. Each In, Out, InOut family takes three consecutive codes, so moving one
    // entry changes the meaning of stored numbers.
    kCCBKeyframeEasingInstant,
    kCCBKeyframeEasingLinear,
    kCCBKeyframeEasingCubicIn,
    kCCBKeyframeEasingCubicOut,
    kCCBKeyframeEasingCubicInOut,
    kCCBKeyframeEasingElasticIn,
    kCCBKeyframeEasingElasticOut,
    kCCBKeyframeEasingElasticInOut,
    kCCBKeyframeEasingBounceIn,
    kCCBKeyframeEasingBounceOut,
    kCCBKeyframeEasingBounceInOut,
    kCCBKeyframeEasingBackIn,
    kCCBKeyframeEasingBackOut,
    kCCBKeyframeEasingBackInOut,
};

enum {
    // Numbered from 0 in declaration order, so Percent is 4 and MultiplyResolution is 5. The size
    // codes below also put MultiplyResolution at 5, but the scale codes put it at 1, so the three
    // sets are not interchangeable.
    kCCBPositionTypeRelativeBottomLeft,
    kCCBPositionTypeRelativeTopLeft,
    kCCBPositionTypeRelativeTopRight,
    kCCBPositionTypeRelativeBottomRight,
    kCCBPositionTypePercent,
    kCCBPositionTypeMultiplyResolution,
};

enum {
    kCCBSizeTypeAbsolute,
    kCCBSizeTypePercent,
    kCCBSizeTypeRelativeContainer,
    kCCBSizeTypeHorizontalPercent,
    kCCBSizeTypeVerticalPercent,
    kCCBSizeTypeMultiplyResolution,
};

enum {
    kCCBScaleTypeAbsolute,
    kCCBScaleTypeMultiplyResolution
};

// A node that additionally holds a pointer to another node, reached through the getter and setter
// rather than through the child list functions inherited from CCNode.
class CCBFile : public CCNode
{
private:
    CCNode *mCCBFileNode;

public:
    CCBFile();
    virtual ~CCBFile();

    static CCBFile* create();

    CCNode* getCCBFileNode();
    void setCCBFileNode(CCNode *pNode); // retained
};

class CCNodeLoader;
class CCNodeLoaderLibrary;
class CCNodeLoaderListener;
class CCBMemberVariableAssigner;
class CCBSelectorResolver;
class CCBAnimationManager;
class CCBKeyframe;

/**
 * Reads a ".ccbi" layout (format version 5) into a node graph. Every read is
 * bounds-checked: truncated or malformed data yields NULL and a log line.
 */
class CCBReader : public CCObject
{
public:
    // The last three collaborators default to NULL, so code that uses them through the getters has
    // to allow for their absence. The constructor is not explicit, which means a library pointer
    // converts to a reader implicitly.
    CCBReader(CCNodeLoaderLibrary *pCCNodeLoaderLibrary,
              CCBMemberVariableAssigner *pCCBMemberVariableAssigner = NULL,
              CCBSelectorResolver *pCCBSelectorResolver = NULL,
              CCNodeLoaderListener *pCCNodeLoaderListener = NULL);
    // Takes a pointer, so this is not the C++ copy constructor. Because the constructor above can
    // also be called with one pointer, a bare NULL argument is ambiguous and needs a cast to
    // choose between them.
    CCBReader(CCBReader *pCCBReader);
    CCBReader();
    virtual ~CCBReader();

    void setCCBRootPath(const char* pCCBRootPath);
    const std::string& getCCBRootPath() const;

    CCNode* readNodeGraphFromFile(const char *pCCBFileName);
    CCNode* readNodeGraphFromFile(const char *pCCBFileName, CCObject *pOwner);
    CCNode* readNodeGraphFromFile(const char *pCCBFileName, CCObject *pOwner, const CCSize &parentSize);
    CCNode* readNodeGraphFromData(CCData *pData, CCObject *pOwner, const CCSize &parentSize);
    /** Reads from a byte buffer (not copied; it must outlive the call). */
    CCNode* readNodeGraphFromBytes(const unsigned char *pBytes, unsigned long nSize, CCObject *pOwner, const CCSize &parentSize);

    CCScene* createSceneWithNodeGraphFromFile(const char *pCCBFileName);
    CCScene* createSceneWithNodeGraphFromFile(const char *pCCBFileName, CCObject *pOwner);
    CCScene* createSceneWithNodeGraphFromFile(const char *pCCBFileName, CCObject *pOwner, const CCSize &parentSize);

    CCBMemberVariableAssigner* getCCBMemberVariableAssigner();
    CCBSelectorResolver* getCCBSelectorResolver();
    CCNodeLoaderListener* getCCNodeLoaderListener();
    CCNodeLoaderLibrary* getCCNodeLoaderLibrary();

    CCBAnimationManager* getAnimationManager();
    void setAnimationManager(CCBAnimationManager *pAnimationManager);

    /** Names of the properties animated on the node being read (NULL outside a node). */
    std::set<std::string>* getAnimatedProperties();
    // Returns a reference to a modifiable set, not a snapshot, so an insertion made by the caller
    // is made in the set itself.
    std::set<std::string>& getLoadedSpriteSheet();
    CCObject* getOwner();

    /* Utility methods. */
    static std::string lastPathComponent(const char* pString);
    static std::string deletePathExtension(const char* pString);
    static std::string toLowerCase(const char* pString);
    static bool endsWith(const char* pString, const char* pEnding);

    /* Parse methods, used by the loaders. A read past the end returns 0 and marks the read failed. */
    int readInt(bool pSigned);
    unsigned char readByte();
    bool readBool();
    std::string readUTF8();
    float readFloat();
    std::string readCachedString();
    bool isJSControlled();

    /** True once a read went past the end of the data or met malformed data. */
    bool hasFailed() const { return mFailed; }
    void setFailed(const char *pReason);

    /** The file being read, for log lines ("layout data" when read from memory). */
    const char* getCCBFileName() const;
    /** True when lo <= value <= hi; otherwise logs one line naming the file and the property. */
    bool checkRange(const char *pPropertyName, int value, int lo, int hi);

    bool readCallbackKeyframesForSeq(CCBSequence* seq);
    bool readSoundKeyframesForSeq(CCBSequence* seq);

    /* Lists kept for script-controlled files (names and nodes bound to the owner). */
    CCArray* getOwnerCallbackNames();
    CCArray* getOwnerCallbackNodes();
    CCArray* getOwnerOutletNames();
    CCArray* getOwnerOutletNodes();
    CCArray* getNodesWithAnimationManagers();
    CCArray* getAnimationManagersForNodes();

    void addOwnerCallbackName(std::string name);
    void addOwnerCallbackNode(CCNode *node);
    void addDocumentCallbackName(std::string name);
    void addDocumentCallbackNode(CCNode *node);

    static float getResolutionScale();
    // Static, so one scale serves all readers in the process, and changing it is not confined to a
    // single layout.
    static void setResolutionScale(float scale);

    /** Reads a whole document from the current data; used for sub-files too. */
    CCNode* readFileWithCleanUp(bool bCleanUp);

private:
    // Friendship is not inherited. CCNodeLoader itself can reach the private members, while
    // classes derived from it are limited to the public parse functions.
    friend class CCNodeLoader;

    void init();
    void cleanUpNodeGraph(CCNode *pNode);
    bool readSequences();
    CCBKeyframe* readKeyframe(int type);
    bool readHeader();
    bool readStringCache();
    CCNode* readNodeGraph();
    CCNode* readNodeGraph(CCNode *pParent);
    bool getBit();
    void alignBits();
    bool need(unsigned long nBytes);
    CCSpriteFrame* spriteFrameFor(const std::string &sheet, const std::string &file);
    void setUpAnimationManagers();
    CCNode* readSubFile(const unsigned char *pBytes, unsigned long nSize, const CCSize &containerSize,
                        const std::string &fileName);

    // These in-class defaults apply to each constructor that does not set the member itself, so a
    // reader starts with no data, position 0 and no failure recorded. The buffer belongs to the
    // caller and has to stay alive while it is being read.
    const unsigned char *mBytes = NULL;
    unsigned long mSize = 0;
    unsigned long mCurrentByte = 0;
    int mCurrentBit = 0;
    bool mFailed = false;
    int mDepth = 0;

    std::vector<std::string> mStringCache;
    std::set<std::string> mLoadedSpriteSheets;

    CCObject *mOwner = NULL;

    CCBAnimationManager *mActionManager = NULL;
    /* Every file root (main file and sub-files) with its own manager; shared with sub-readers. */
    CCArray *mNodesWithAnimationManagers = NULL;
    CCArray *mAnimationManagersForNodes = NULL;
    // Plain pointer without ownership of its own; the language does nothing to keep the other
    // reader alive, so it has to outlive its use here.
    CCBReader *mParentReader = NULL;
    std::set<std::string> *mAnimatedProps = NULL;

    CCNodeLoaderLibrary *mCCNodeLoaderLibrary = NULL;
    CCNodeLoaderListener *mCCNodeLoaderListener = NULL;
    CCBMemberVariableAssigner *mCCBMemberVariableAssigner = NULL;
    CCBSelectorResolver *mCCBSelectorResolver = NULL;

    CCArray *mOwnerOutletNames = NULL;
    CCArray *mOwnerOutletNodes = NULL;
    CCArray *mOwnerCallbackNames = NULL;
    CCArray *mOwnerCallbackNodes = NULL;
    std::string mCCBRootPath;
    std::string mCCBFileName;

    bool jsControlled = false;
};

NS_CC_EXT_END

#endif
