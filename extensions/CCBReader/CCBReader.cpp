/*
 * Builds a tree of cocos2d nodes from binary ccbi data, given as a file, a data object or raw
 * bytes. A read checks the header, loads the string cache, then the animation sequences, and last
 * the node records, whose nodes are made by the loader registered for the class name. An embedded
 * layout gets a child reader that shares the owner and the collecting lists but has its own
 * animation manager. The low-level read methods share one failure flag: once it is set they return
 * filler values and the outer methods give up. Managers are attached to their nodes after the
 * whole tree is read.
 */
#include "CCBReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include "cocos2d.h"
#include "CCNodeLoader.h"
#include "CCNodeLoaderLibrary.h"
#include "CCNodeLoaderListener.h"
#include "CCBMemberVariableAssigner.h"
#include "CCBSelectorResolver.h"
#include "CCBAnimationManager.h"
#include "CCBSequenceProperty.h"
#include "CCBKeyframe.h"
#include "CCBValue.h"

using namespace std;

NS_CC_EXT_BEGIN

// Nesting deeper than this is taken as malformed data (it would exhaust the stack).
static const int kCCBMaxNodeDepth = 512;

/*************************************************************************
 CCBFile
 *************************************************************************/

CCBFile::CCBFile() : mCCBFileNode(NULL) {}

CCBFile::~CCBFile()
{
    CC_SAFE_RELEASE_NULL(mCCBFileNode);
}

CCBFile* CCBFile::create()
{
    CCBFile *ret = new CCBFile();
    if (ret && ret->init())
    {
        // The caller receives an autoreleased object and must retain it to keep it.
        ret->autorelease();
        return ret;
    }
    CC_SAFE_DELETE(ret);
    return NULL;
}

CCNode* CCBFile::getCCBFileNode()
{
    return mCCBFileNode;
}

void CCBFile::setCCBFileNode(CCNode *pNode)
{
    // The new node is retained first, as it may be the one already held. NULL just drops the held
    // node, which readNodeGraph() relies on when it removes the placeholder.
    CC_SAFE_RETAIN(pNode);
    CC_SAFE_RELEASE(mCCBFileNode);
    mCCBFileNode = pNode;
}

/*************************************************************************
 CCBReader
 *************************************************************************/

static float s_resolutionScale = 1.0f;

// Retains the loader library only. The assigner, the resolver and the listener are kept as plain
// pointers, so they must outlive the reader.
CCBReader::CCBReader(CCNodeLoaderLibrary * pCCNodeLoaderLibrary, CCBMemberVariableAssigner * pCCBMemberVariableAssigner,
                     CCBSelectorResolver * pCCBSelectorResolver, CCNodeLoaderListener * pCCNodeLoaderListener)
: mCCNodeLoaderLibrary(pCCNodeLoaderLibrary)
, mCCNodeLoaderListener(pCCNodeLoaderListener)
, mCCBMemberVariableAssigner(pCCBMemberVariableAssigner)
, mCCBSelectorResolver(pCCBSelectorResolver)
{
    CC_SAFE_RETAIN(mCCNodeLoaderLibrary);
    init();
}

// Makes the reader for an embedded layout. The lists are the parent's own arrays, retained rather
// than copied, so outlets, callbacks and node-manager pairs found in a sub-file reach the
// outermost reader. The set of loaded sheets is a copy, which readSubFile() merges back.
CCBReader::CCBReader(CCBReader * pCCBReader)
{
    if (pCCBReader)
    {
        mLoadedSpriteSheets = pCCBReader->mLoadedSpriteSheets;
        mCCNodeLoaderLibrary = pCCBReader->mCCNodeLoaderLibrary;
        mCCBMemberVariableAssigner = pCCBReader->mCCBMemberVariableAssigner;
        mCCBSelectorResolver = pCCBReader->mCCBSelectorResolver;
        mCCNodeLoaderListener = pCCBReader->mCCNodeLoaderListener;
        mCCBRootPath = pCCBReader->mCCBRootPath;
        mOwner = pCCBReader->mOwner;

        mOwnerCallbackNames = pCCBReader->mOwnerCallbackNames;
        mOwnerCallbackNodes = pCCBReader->mOwnerCallbackNodes;
        mOwnerOutletNames = pCCBReader->mOwnerOutletNames;
        mOwnerOutletNodes = pCCBReader->mOwnerOutletNodes;
        mNodesWithAnimationManagers = pCCBReader->mNodesWithAnimationManagers;
        mAnimationManagersForNodes = pCCBReader->mAnimationManagersForNodes;
        // Carrying the depth over makes the nesting limit count across files, so a layout that
        // embeds itself is stopped as well.
        mDepth = pCCBReader->mDepth;
        mParentReader = pCCBReader;
    }
    CC_SAFE_RETAIN(mCCNodeLoaderLibrary);
    CC_SAFE_RETAIN(mOwner);
    CC_SAFE_RETAIN(mOwnerCallbackNames);
    CC_SAFE_RETAIN(mOwnerCallbackNodes);
    CC_SAFE_RETAIN(mOwnerOutletNames);
    CC_SAFE_RETAIN(mOwnerOutletNodes);
    CC_SAFE_RETAIN(mNodesWithAnimationManagers);
    CC_SAFE_RETAIN(mAnimationManagersForNodes);
    // Comes after the shared pointers are in place: init() creates just the lists that are still
    // missing, but always gives this reader a new animation manager.
    init();
}

CCBReader::CCBReader()
{
    init();
}

CCBReader::~CCBReader()
{
    CC_SAFE_RELEASE_NULL(mOwner);
    CC_SAFE_RELEASE_NULL(mCCNodeLoaderLibrary);
    CC_SAFE_RELEASE_NULL(mOwnerOutletNames);
    CC_SAFE_RELEASE_NULL(mOwnerOutletNodes);
    CC_SAFE_RELEASE_NULL(mOwnerCallbackNames);
    CC_SAFE_RELEASE_NULL(mOwnerCallbackNodes);
    CC_SAFE_RELEASE_NULL(mNodesWithAnimationManagers);
    CC_SAFE_RELEASE_NULL(mAnimationManagersForNodes);
    CC_SAFE_RELEASE_NULL(mActionManager);
    CC_SAFE_DELETE(mAnimatedProps);
}

void CCBReader::init()
{
    CCBAnimationManager *pActionManager = new CCBAnimationManager();
    setAnimationManager(pActionManager);
    // setAnimationManager() took its own reference, so the one from new is given up here.
    pActionManager->release();

    if (!mOwnerOutletNames) { mOwnerOutletNames = new CCArray(); mOwnerOutletNames->init(); }
    if (!mOwnerOutletNodes) { mOwnerOutletNodes = new CCArray(); mOwnerOutletNodes->init(); }
    if (!mOwnerCallbackNames) { mOwnerCallbackNames = new CCArray(); mOwnerCallbackNames->init(); }
    if (!mOwnerCallbackNodes) { mOwnerCallbackNodes = new CCArray(); mOwnerCallbackNodes->init(); }
    if (!mNodesWithAnimationManagers) { mNodesWithAnimationManagers = new CCArray(); mNodesWithAnimationManagers->init(); }
    if (!mAnimationManagersForNodes) { mAnimationManagersForNodes = new CCArray(); mAnimationManagersForNodes->init(); }
}

void CCBReader::setCCBRootPath(const char* pCCBRootPath)
{
    // The root path is later joined to file names without a separator, so a directory must be
    // given with its trailing slash. NULL counts as an empty path.
    mCCBRootPath = pCCBRootPath ? pCCBRootPath : "";
}

const std::string& CCBReader::getCCBRootPath() const
{
    return mCCBRootPath;
}

CCBAnimationManager* CCBReader::getAnimationManager()
{
    return mActionManager;
}

void CCBReader::setAnimationManager(CCBAnimationManager *pAnimationManager)
{
    CC_SAFE_RETAIN(pAnimationManager);
    CC_SAFE_RELEASE(mActionManager);
    mActionManager = pAnimationManager;
}

CCBMemberVariableAssigner * CCBReader::getCCBMemberVariableAssigner() { return mCCBMemberVariableAssigner; }
CCBSelectorResolver * CCBReader::getCCBSelectorResolver() { return mCCBSelectorResolver; }
CCNodeLoaderListener * CCBReader::getCCNodeLoaderListener() { return mCCNodeLoaderListener; }
CCNodeLoaderLibrary * CCBReader::getCCNodeLoaderLibrary() { return mCCNodeLoaderLibrary; }
// Names of the animated properties of the node being read. readNodeGraph() deletes the set as soon
// as the node's loader has parsed its properties, so the pointer must not be kept.
std::set<std::string>* CCBReader::getAnimatedProperties() { return mAnimatedProps; }
std::set<std::string>& CCBReader::getLoadedSpriteSheet() { return mLoadedSpriteSheets; }
CCObject* CCBReader::getOwner() { return mOwner; }

CCNode* CCBReader::readNodeGraphFromFile(const char *pCCBFileName)
{
    return this->readNodeGraphFromFile(pCCBFileName, NULL);
}

CCNode* CCBReader::readNodeGraphFromFile(const char* pCCBFileName, CCObject* pOwner)
{
    return this->readNodeGraphFromFile(pCCBFileName, pOwner, CCDirector::sharedDirector()->getWinSize());
}

CCNode* CCBReader::readNodeGraphFromFile(const char *pCCBFileName, CCObject *pOwner, const CCSize &parentSize)
{
    if (NULL == pCCBFileName || strlen(pCCBFileName) == 0)
        return NULL;

    // The suffix is optional for callers: "menu" becomes "menu.ccbi", while "menu.ccbi" stays as
    // it is.
    std::string strCCBFileName(pCCBFileName);
    std::string strSuffix(".ccbi");
    // Add ccbi suffix
    if (!CCBReader::endsWith(strCCBFileName.c_str(), strSuffix.c_str()))
        strCCBFileName += strSuffix;

    std::string strPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(strCCBFileName.c_str());
    unsigned long size = 0;

    unsigned char * pBytes = CCFileUtils::sharedFileUtils()->getFileData(strPath.c_str(), "rb", &size);
    // An empty file may still come with a buffer, hence the delete before giving up.
    if (!pBytes || size == 0)
    {
        CC_SAFE_DELETE_ARRAY(pBytes);
        CCLog("CCBReader: can't load '%s'", strCCBFileName.c_str());
        return NULL;
    }
    // Set just for the duration of the read, so that log messages can name the file.
    mCCBFileName = strCCBFileName;
    CCNode *ret = this->readNodeGraphFromBytes(pBytes, size, pOwner, parentSize);
    mCCBFileName.clear();
    // The buffer can go now: strings were copied out of it and the reader has dropped its pointer
    // to it.
    delete[] pBytes;
    return ret;
}

CCNode* CCBReader::readNodeGraphFromData(CCData *pData, CCObject *pOwner, const CCSize &parentSize)
{
    if (!pData)
        return NULL;
    // The read runs loaders, assigners and listeners, which could release the caller's last
    // reference, so the data is held until the bytes are no longer needed.
    CCData *data = pData;
    data->retain();
    CCNode *ret = readNodeGraphFromBytes(data->getBytes(), data->getSize(), pOwner, parentSize);
    data->release();
    return ret;
}

// The file and data variants both end up here. The bytes stay the caller's and must remain valid
// until the method returns.
CCNode* CCBReader::readNodeGraphFromBytes(const unsigned char *pBytes, unsigned long nSize, CCObject *pOwner, const CCSize &parentSize)
{
    if (!pBytes || nSize == 0)
        return NULL;

    // A reader used again starts over with a fresh animation manager.
    if (mActionManager->getRootNode() || mActionManager->getSequences()->count() > 0)
    {
        // The old manager may still be attached to the nodes of an earlier result, so it is
        // replaced instead of being emptied.
        CCBAnimationManager *fresh = new CCBAnimationManager();
        setAnimationManager(fresh);
        fresh->release();
    }
    // A read that failed after one of its sub-files succeeded leaves pairs in these lists, and
    // they must not be attached by this read.
    mNodesWithAnimationManagers->removeAllObjects();
    mAnimationManagersForNodes->removeAllObjects();
    mStringCache.clear();

    // Position and failure state start over. With mFailed left set, need() would refuse the very
    // first byte.
    mBytes = pBytes;
    mSize = nSize;
    mCurrentByte = 0;
    mCurrentBit = 0;
    mFailed = false;
    mDepth = 0;

    // The new owner is retained before the old one is released, since both may be the same object.
    CC_SAFE_RETAIN(pOwner);
    CC_SAFE_RELEASE(mOwner);
    mOwner = pOwner;

    // The manager gets its size and owner before the read, because loaders already run during it.
    mActionManager->setRootContainerSize(parentSize);
    mActionManager->mOwner = mOwner;

    // Keep the graph alive while the managers are set up (nodes are autoreleased).
    CCNode *pNodeGraph = readFileWithCleanUp(true);

    if (pNodeGraph)
    {
        setUpAnimationManagers();

        // An id of -1 means that no sequence starts by itself. Embedded layouts have already
        // started theirs in readSubFile().
        if (mActionManager->getAutoPlaySequenceId() != -1 && !jsControlled)
        {
            // Auto play animations
            mActionManager->runAnimationsForSequenceIdTweenDuration(mActionManager->getAutoPlaySequenceId(), 0);
        }
    }

    // The bytes belong to the caller and may be freed after the return, so no pointer to them is
    // kept.
    mBytes = NULL;
    mSize = 0;
    return pNodeGraph;
}

void CCBReader::setUpAnimationManagers()
{
    // The two lists run in parallel: the node at index i goes with the manager at index i.
    // setUserObject() retains the manager, which keeps it alive after the reader and the lists
    // have let go of it.
    unsigned int n = mNodesWithAnimationManagers->count();
    for (unsigned int i = 0; i < n; ++i)
    {
        CCNode *pNode = static_cast<CCNode*>(mNodesWithAnimationManagers->objectAtIndex(i));
        CCBAnimationManager *manager = static_cast<CCBAnimationManager*>(mAnimationManagersForNodes->objectAtIndex(i));
        pNode->setUserObject(manager);
    }
    // The lists held the nodes and managers only for the read.
    mNodesWithAnimationManagers->removeAllObjects();
    mAnimationManagersForNodes->removeAllObjects();
}

CCScene* CCBReader::createSceneWithNodeGraphFromFile(const char *pCCBFileName)
{
    return createSceneWithNodeGraphFromFile(pCCBFileName, NULL);
}

CCScene* CCBReader::createSceneWithNodeGraphFromFile(const char *pCCBFileName, CCObject *pOwner)
{
    return createSceneWithNodeGraphFromFile(pCCBFileName, pOwner, CCDirector::sharedDirector()->getWinSize());
}

CCScene* CCBReader::createSceneWithNodeGraphFromFile(const char *pCCBFileName, CCObject *pOwner, const CCSize &parentSize)
{
    // A failed read still gives a scene, just without a child, so callers can't detect the failure
    // from the return value.
    CCNode *pNode = readNodeGraphFromFile(pCCBFileName, pOwner, parentSize);
    CCScene *pScene = CCScene::create();
    if (pNode)
        pScene->addChild(pNode);
    return pScene;
}

// Clears the user object of the node and, recursively, of its whole subtree. It has to run before
// setUpAnimationManagers(), which stores the managers in that same slot; the other way round they
// would be wiped out.
void CCBReader::cleanUpNodeGraph(CCNode *pNode)
{
    pNode->setUserObject(NULL);

    CCArray *children = pNode->getChildren();
    if (!children)
        return;
    CCObject *pChild = NULL;
    CCARRAY_FOREACH(children, pChild)
    {
        cleanUpNodeGraph(static_cast<CCNode*>(pChild));
    }
}

CCNode* CCBReader::readFileWithCleanUp(bool bCleanUp)
{
    // The order of the stages is fixed by the data and by their needs: the header tells whether
    // the layout is JS controlled, and sequences and nodes refer to strings by their index in the
    // cache.
    if (!readHeader())
        return NULL;

    if (!readStringCache())
        return NULL;

    if (!readSequences())
        return NULL;

    CCNode *pNode = readNodeGraph(NULL);
    if (!pNode || mFailed)
    {
        if (mFailed)
            CCLog("CCBReader: malformed or truncated layout data");
        return NULL;
    }

    // The pair is recorded when the tree is complete, so the pairs of embedded layouts come before
    // that of the layout around them.
    mNodesWithAnimationManagers->addObject(pNode);
    mAnimationManagersForNodes->addObject(mActionManager);

    if (bCleanUp)
        cleanUpNodeGraph(pNode);

    return pNode;
}

// Reads an embedded layout with a child reader and returns its root, or NULL. A malformed sub-file
// sets the failure flag of the child alone, so the outer layout goes on and keeps the empty
// placeholder. Too deep nesting, in contrast, fails this reader.
CCNode* CCBReader::readSubFile(const unsigned char *pBytes, unsigned long nSize, const CCSize &containerSize,
                               const std::string &fileName)
{
    if (mDepth >= kCCBMaxNodeDepth)
    {
        setFailed("sub-files nested too deep");
        return NULL;
    }

    CCBReader *reader = new CCBReader(this);
    reader->autorelease();
    reader->getAnimationManager()->setRootContainerSize(containerSize);

    reader->mCCBFileName = fileName;
    reader->mBytes = pBytes;
    reader->mSize = nSize;
    reader->mCurrentByte = 0;
    reader->mCurrentBit = 0;
    reader->getAnimationManager()->mOwner = reader->mOwner;

    // No clean-up here: the outermost reader clears the user objects of the whole tree once,
    // embedded nodes included. Until then the pair waits in the shared lists.
    CCNode *ccbFileNode = reader->readFileWithCleanUp(false);
    reader->mBytes = NULL;
    reader->mSize = 0;

    // Sheets loaded by the sub-file need not be loaded again.
    mLoadedSpriteSheets.insert(reader->mLoadedSpriteSheets.begin(), reader->mLoadedSpriteSheets.end());

    if (ccbFileNode && reader->getAnimationManager()->getAutoPlaySequenceId() != -1)
    {
        // Auto play animations
        reader->getAnimationManager()->runAnimationsForSequenceIdTweenDuration(reader->getAnimationManager()->getAutoPlaySequenceId(), 0);
    }
    return ccbFileNode;
}

void CCBReader::setFailed(const char *pReason)
{
    // Only the first failure is logged with its position; later ones are mostly consequences of
    // it.
    if (!mFailed)
        CCLog("CCBReader: %s (at byte %lu of %lu)", pReason ? pReason : "read failed", mCurrentByte, mSize);
    mFailed = true;
}

const char* CCBReader::getCCBFileName() const
{
    return mCCBFileName.empty() ? "layout data" : mCCBFileName.c_str();
}

// Both bounds are themselves accepted. A value outside them is logged and answered with false, but
// the failure flag stays untouched, so the read continues.
bool CCBReader::checkRange(const char *pPropertyName, int value, int lo, int hi)
{
    if (value >= lo && value <= hi)
        return true;
    CCLog("CCBReader: %s: '%s' is %d, outside %d..%d; ignored", getCCBFileName(),
          pPropertyName ? pPropertyName : "", value, lo, hi);
    return false;
}

// Tells whether nBytes more bytes can be read at the current position. After a failure it refuses
// everything, so later reads return without touching the data.
bool CCBReader::need(unsigned long nBytes)
{
    if (mFailed)
        return false;
    // The first test keeps the unsigned subtraction from wrapping, because alignBits() can step
    // one byte past the end after a failed read. Comparing with the remainder also avoids an
    // overflow in mCurrentByte + nBytes.
    if (mCurrentByte > mSize || nBytes > mSize - mCurrentByte)
    {
        setFailed("unexpected end of data");
        // Moved after the message is logged, so that the message shows where the data ran out.
        mCurrentByte = mSize;
        return false;
    }
    return true;
}

bool CCBReader::readHeader()
{
    if (mBytes == NULL || !need(4))
    {
        CCLog("CCBReader: no layout data");
        return false;
    }

    /* Read magic bytes */
    if (!(mBytes[0] == 'i' && mBytes[1] == 'b' && mBytes[2] == 'c' && mBytes[3] == 'c'))
    {
        CCLog("CCBReader: not a ccbi file");
        return false;
    }
    mCurrentByte += 4;

    /* Read version. */
    int version = readInt(false);
    if (mFailed)
        return false;
    // Only an exact match is accepted, as an older or newer version may lay out its records
    // differently.
    if (version != kCCBVersion)
    {
        CCLog("WARNING! Incompatible ccbi file version (file: %d reader: %d)", version, kCCBVersion);
        return false;
    }

    // Read JS check
    jsControlled = readBool();
    // The manager keeps its own copy of the flag. It decides which fields a node record has, so it
    // must be known before the first node is read.
    mActionManager->jsControlled = jsControlled;

    return !mFailed;
}

unsigned char CCBReader::readByte()
{
    // The 0 can't be told from a real zero byte; callers for whom that matters check mFailed.
    if (!need(1))
        return 0;
    unsigned char byte = mBytes[mCurrentByte];
    mCurrentByte++;
    return byte;
}

bool CCBReader::readBool()
{
    return 0 != readByte();
}

std::string CCBReader::readUTF8()
{
    std::string ret;

    // The length comes first, high byte before low: the bytes 1 and 2 give 1 * 256 + 2 = 258 bytes
    // of text. Two statements fix the order of the reads, which a single expression would leave
    // open.
    int b0 = readByte();
    int b1 = readByte();
    int numBytes = b0 << 8 | b1;
    if (mFailed || !need(numBytes))
        return ret;

    ret.assign(reinterpret_cast<const char*>(mBytes + mCurrentByte), numBytes);
    mCurrentByte += numBytes;

    return ret;
}

bool CCBReader::getBit()
{
    if (!need(1))
        return true; // ends any run of zero bits; the read is already failed

    bool bit;
    unsigned char byte = mBytes[mCurrentByte];
    // Bits are taken from the lowest upwards, so a byte of value 5 yields 1, 0, 1 and then five
    // zeros.
    if (byte & (1 << mCurrentBit))
        bit = true;
    else
        bit = false;

    mCurrentBit++;

    if (mCurrentBit >= 8)
    {
        mCurrentBit = 0;
        mCurrentByte++;
    }

    return bit;
}

void CCBReader::alignBits()
{
    // Skips the unused rest of a partly read byte. On a byte boundary nothing moves, so no whole
    // byte is lost.
    if (mCurrentBit)
    {
        mCurrentBit = 0;
        mCurrentByte++;
    }
}

// Reads a variable-length integer: n zero bits, a one, then n more bits, highest first; the one
// and the bits after it form the number. The bits 0 0 1 0 1 have n = 2 and form binary 101 = 5,
// which means 4 unsigned or 2 signed. The rest of the last byte is skipped, so the next value
// starts on a byte boundary.
int CCBReader::readInt(bool pSigned)
{
    if (mFailed)
        return 0;

    // Read encoded int
    int numBits = 0;
    long long current = 0;
    // At most 32 + 1 + 32 = 65 bits are read. Starting at the last bit of a byte they touch 9
    // bytes, so with 10 left no check per bit is needed.
    if (mCurrentByte <= mSize && mSize - mCurrentByte >= 10)
    {
        // The longest code (33 bits to the one, 32 after it, from any bit of a byte)
        // lies in the data: read its bits in place.
        unsigned long byte = mCurrentByte;
        int bit = mCurrentBit;
        while (!(mBytes[byte] & (1 << bit)))
        {
            if (++bit == 8)
            {
                bit = 0;
                ++byte;
            }
            if (++numBits > 32)
            {
                // The position is written back before the failure is reported, since the message
                // prints it.
                mCurrentByte = byte;
                mCurrentBit = bit;
                setFailed("integer code too long");
                return 0;
            }
        }
        // The position is still on the one bit, so this loop starts at numBits and takes that bit
        // as the top one. With numBits = 2 it reads three bits.
        for (int a = numBits; a >= 0; a--)
        {
            if (mBytes[byte] & (1 << bit))
                current |= 1LL << a;
            if (++bit == 8)
            {
                bit = 0;
                ++byte;
            }
        }
        mCurrentByte = byte;
        mCurrentBit = bit;
    }
    else
    {
        // Near the end of the data each bit goes through the checked getBit(). That returns true
        // after a failure, which ends this loop.
        while (!getBit())
        {
            numBits++;
            if (numBits > 32)
            {
                setFailed("integer code too long");
                return 0;
            }
        }
        for (int a = numBits - 1; a >= 0; a--)
        {
            if (getBit())
                current |= 1LL << a;
        }
        // getBit() has already consumed the one bit, so it is added here by hand.
        current |= 1LL << numBits;
    }

    alignBits();
    if (mFailed)
        return 0;

    int num;
    if (pSigned)
    {
        // The lowest bit holds the sign: odd codes are zero or positive, even ones negative. Thus
        // 1 gives 0, 2 gives -1, 3 gives 1 and 4 gives -2.
        int s = current % 2;
        if (s)
            num = (int)(current / 2);
        else
            num = (int)(-current / 2);
    }
    else
    {
        // The smallest code is 1, a lone one bit, so 1 is subtracted to make zero possible. A very
        // long code doesn't fit an int and can come out negative, which is why callers test counts
        // and indexes for that.
        num = (int)(current - 1);
    }

    return num;
}

float CCBReader::readFloat()
{
    // The type byte comes first. Frequent values need nothing more, whole numbers follow as a
    // signed integer code, and other types fall through to the full form.
    unsigned char type = readByte();
    if (mFailed)
        return 0;

    switch (type)
    {
    case kCCBFloat0:
        return 0;
    case kCCBFloat1:
        return 1;
    case kCCBFloatMinus1:
        return -1;
    case kCCBFloat05:
        return 0.5f;
    case kCCBFloatInteger:
        return (float)readInt(true);
    default:
    {
        // Full float: 4 bytes, IEEE-754 single, little-endian.
        if (!need(4))
            return 0;
        const unsigned char *p = mBytes + mCurrentByte;
        // Putting the bytes together by shifts gives the same result on hosts of either byte
        // order, and memcpy then reinterprets the bits without breaking the aliasing rules.
        unsigned int bits = (unsigned int)p[0] | ((unsigned int)p[1] << 8) | ((unsigned int)p[2] << 16) | ((unsigned int)p[3] << 24);
        float f;
        memcpy(&f, &bits, sizeof(float));
        mCurrentByte += 4;
        return f;
    }
    }
}

std::string CCBReader::readCachedString()
{
    int n = readInt(false);
    if (mFailed)
        return std::string();
    // The index comes from the data, so it is checked before use; the negative test must come
    // before the cast to an unsigned type.
    if (n < 0 || (size_t)n >= mStringCache.size())
    {
        setFailed("string index out of range");
        return std::string();
    }
    return mStringCache[n];
}

bool CCBReader::readStringCache()
{
    int numStrings = readInt(false);
    if (mFailed || numStrings < 0)
        return false;
    // Every string takes at least its two length bytes.
    if ((unsigned long)numStrings > (mSize - mCurrentByte) / 2)
    {
        // This test runs before reserve(), so a damaged count can't request a huge amount of
        // memory. With 10 bytes left, at most 5 strings are possible.
        setFailed("string count larger than the data");
        return false;
    }

    mStringCache.clear();
    mStringCache.reserve(numStrings);
    for (int i = 0; i < numStrings && !mFailed; i++)
        mStringCache.push_back(readUTF8());

    return !mFailed;
}

bool CCBReader::readSequences()
{
    CCArray *sequences = mActionManager->getSequences();

    int numSeqs = readInt(false);
    if (mFailed || numSeqs < 0)
        return false;

    for (int i = 0; i < numSeqs && !mFailed; i++)
    {
        CCBSequence *seq = new CCBSequence();
        seq->autorelease();

        // The fields must be read in just this order, as the data carries no tags to tell them
        // apart.
        seq->setDuration(readFloat());
        seq->setName(readCachedString().c_str());
        seq->setSequenceId(readInt(false));
        seq->setChainedSequenceId(readInt(true));

        if (!readCallbackKeyframesForSeq(seq)) return false;
        if (!readSoundKeyframesForSeq(seq)) return false;
        if (mFailed) return false;

        sequences->addObject(seq);
    }

    // Signed, because -1 stands for no auto-play sequence.
    mActionManager->setAutoPlaySequenceId(readInt(true));
    return !mFailed;
}

// Reads a keyframe channel: a count, then per keyframe its time and the value readValue
// reads (NULL when a read failed). Returns false on a read failure; pChannel stays NULL
// when the channel is empty.
template <class ReadValue>
static bool readKeyframeChannel(CCBReader* pReader, CCBSequenceProperty*& pChannel, ReadValue readValue)
{
    pChannel = NULL;
    int numKeyframes = pReader->readInt(false);
    if (pReader->hasFailed() || numKeyframes < 0)
        return false;
    if (!numKeyframes)
        return true;

    // The channel is handed to the caller once all its keyframes are read, so a failed read
    // doesn't leave a partial one behind.
    CCBSequenceProperty* channel = new CCBSequenceProperty();
    channel->autorelease();

    for (int i = 0; i < numKeyframes && !pReader->hasFailed(); ++i)
    {
        float time = pReader->readFloat();
        CCArray* value = readValue();
        if (value == NULL)
            return false;

        CCBKeyframe* keyframe = new CCBKeyframe();
        keyframe->autorelease();
        keyframe->setTime(time);
        keyframe->setValue(value);

        channel->getKeyframes()->addObject(keyframe);
    }

    pChannel = channel;
    return !pReader->hasFailed();
}

// A keyframe value is an array of two strings, the callback name and its target type in decimal.
bool CCBReader::readCallbackKeyframesForSeq(CCBSequence* seq)
{
    CCBSequenceProperty* channel = NULL;
    bool ok = readKeyframeChannel(this, channel, [this]() -> CCArray* {
        std::string callbackName = readCachedString();
        int callbackType = readInt(false);
        if (mFailed)
            return NULL;

        CCArray* value = CCArray::create();
        value->addObject(CCString::create(callbackName));
        value->addObject(CCString::createWithFormat("%d", callbackType));

        // A JS-controlled layout also lists its callbacks in the manager under a prefixed name:
        // "fire" becomes "1:fire" for the owner and "0:fire" for other targets.
        if (jsControlled)
        {
            std::string callbackIdentifier = (callbackType == kCCBTargetTypeOwner ? "1:" : "0:") + callbackName;
            mActionManager->getKeyframeCallbacks()->addObject(CCString::create(callbackIdentifier));
        }
        return value;
    });
    if (channel)
        seq->setCallbackChannel(channel);
    return ok;
}

// A keyframe value is an array of four strings in the order file, pitch, pan, gain. The numbers
// are stored as text too.
bool CCBReader::readSoundKeyframesForSeq(CCBSequence* seq)
{
    CCBSequenceProperty* channel = NULL;
    bool ok = readKeyframeChannel(this, channel, [this]() -> CCArray* {
        std::string soundFile = readCachedString();
        float pitch = readFloat();
        float pan = readFloat();
        float gain = readFloat();
        if (mFailed)
            return NULL;

        CCArray* value = CCArray::create();
        value->addObject(CCString::create(soundFile));
        value->addObject(CCString::createWithFormat("%f", pitch));
        value->addObject(CCString::createWithFormat("%f", pan));
        value->addObject(CCString::createWithFormat("%f", gain));
        return value;
    });
    if (channel)
        seq->setSoundChannel(channel);
    return ok;
}

// Without a sheet, file names an image and the frame covers its whole texture. With a sheet, file
// is the name of a frame in it and gets no root path. The result is NULL when the image or frame
// isn't found.
CCSpriteFrame* CCBReader::spriteFrameFor(const std::string &sheet, const std::string &file)
{
    CCSpriteFrame *spriteFrame = NULL;
    if (sheet.length() == 0)
    {
        std::string spriteFile = mCCBRootPath + file;
        CCTexture2D *texture = CCTextureCache::sharedTextureCache()->addImage(spriteFile.c_str());
        if (texture != NULL)
        {
            CCRect bounds = CCRectMake(0, 0, texture->getContentSize().width, texture->getContentSize().height);
            spriteFrame = CCSpriteFrame::createWithTexture(texture, bounds);
        }
    }
    else
    {
        CCSpriteFrameCache *frameCache = CCSpriteFrameCache::sharedSpriteFrameCache();
        std::string spriteSheet = mCCBRootPath + sheet;
        // Load the sprite sheet only if it is not loaded
        if (mLoadedSpriteSheets.find(spriteSheet) == mLoadedSpriteSheets.end())
        {
            // The set is keyed by the full path, root path included, so the same sheet is loaded
            // once even if many nodes and keyframes use it.
            frameCache->addSpriteFramesWithFile(spriteSheet.c_str());
            mLoadedSpriteSheets.insert(spriteSheet);
            if (mParentReader)
                mParentReader->mLoadedSpriteSheets.insert(spriteSheet);
        }
        spriteFrame = frameCache->spriteFrameByName(file.c_str());
    }
    return spriteFrame;
}

// Reads one keyframe of the given property type. The type decides how many bytes the value takes,
// so it must match what the data was written for. NULL means that the read failed; a keyframe
// whose sprite frame is missing is still returned, with a NULL value.
CCBKeyframe* CCBReader::readKeyframe(int type)
{
    CCBKeyframe *keyframe = new CCBKeyframe();
    keyframe->autorelease();

    keyframe->setTime(readFloat());

    int easingType = readInt(false);
    float easingOpt = 0;
    CCObject *value = NULL;

    // Only these easing types are followed by an option in the data. Reading it for another type,
    // or leaving it out here, would shift all the reads that come after.
    if (easingType == kCCBKeyframeEasingCubicIn
        || easingType == kCCBKeyframeEasingCubicOut
        || easingType == kCCBKeyframeEasingCubicInOut
        || easingType == kCCBKeyframeEasingElasticIn
        || easingType == kCCBKeyframeEasingElasticOut
        || easingType == kCCBKeyframeEasingElasticInOut)
    {
        easingOpt = readFloat();
    }
    keyframe->setEasingType(easingType);
    keyframe->setEasingOpt(easingOpt);

    if (type == kCCBPropTypeCheck)
    {
        value = CCBValue::create(readBool());
    }
    else if (type == kCCBPropTypeByte)
    {
        value = CCBValue::create(readByte());
    }
    else if (type == kCCBPropTypeColor3)
    {
        // Separate statements keep the order red, green, blue; C++ doesn't fix the order in which
        // function arguments are evaluated.
        int r = readByte();
        int g = readByte();
        int b = readByte();

        ccColor3B c = ccc3(r, g, b);
        value = ccColor3BWapper::create(c);
    }
    else if (type == kCCBPropTypeDegrees)
    {
        value = CCBValue::create(readFloat());
    }
    else if (type == kCCBPropTypeScaleLock || type == kCCBPropTypePosition || type == kCCBPropTypeFloatXY)
    {
        // These types share one form, a pair of floats, kept as an array of two values.
        float a = readFloat();
        float b = readFloat();

        CCArray *pair = CCArray::create();
        pair->addObject(CCBValue::create(a));
        pair->addObject(CCBValue::create(b));
        value = pair;
    }
    else if (type == kCCBPropTypeSpriteFrame)
    {
        // Both strings are read before the failure check, and no file is looked up with names from
        // a broken read.
        std::string spriteSheet = readCachedString();
        std::string spriteFile = readCachedString();
        if (!mFailed)
            value = spriteFrameFor(spriteSheet, spriteFile);
    }

    if (mFailed)
        return NULL;

    keyframe->setValue(value);

    return keyframe;
}

CCNode * CCBReader::readNodeGraph()
{
    return readNodeGraph(NULL);
}

// Reads one node record and, recursively, its children. The record holds the class name, a
// controller name if JS controlled, the member assignment, the animated properties, the plain
// properties and the children, in that order. The result is an autoreleased node; NULL comes with
// mFailed set, so the callers up the tree stop as well.
CCNode * CCBReader::readNodeGraph(CCNode * pParent)
{
    if (mFailed)
        return NULL;
    if (mDepth >= kCCBMaxNodeDepth)
    {
        setFailed("nodes nested too deep");
        return NULL;
    }

    /* Read class name. */
    std::string className = readCachedString();

    std::string jsControlledName;

    if (jsControlled)
        jsControlledName = readCachedString();

    // Read assignment type and name
    int memberVarAssignmentType = readInt(false);
    std::string memberVarAssignmentName;
    if (memberVarAssignmentType != kCCBTargetTypeNone)
        memberVarAssignmentName = readCachedString();
    if (mFailed)
        return NULL;

    // Without a loader the length of the record is unknown and can't be skipped, so the whole read
    // has to fail.
    CCNodeLoader *ccNodeLoader = mCCNodeLoaderLibrary ? mCCNodeLoaderLibrary->getCCNodeLoader(className.c_str()) : NULL;
    if (!ccNodeLoader)
    {
        CCLog("no corresponding node loader for %s", className.c_str());
        mFailed = true;
        return NULL;
    }

    CCNode *node = ccNodeLoader->loadCCNode(pParent, this);
    if (!node)
    {
        CCLog("CCBReader: the loader for %s created no node", className.c_str());
        mFailed = true;
        return NULL;
    }
    // Keep the node alive until the read of its record is complete.
    node->retain();

    // Set root node
    if (!mActionManager->getRootNode())
        mActionManager->setRootNode(node);

    // Assign controller
    if (jsControlled && node == mActionManager->getRootNode())
        mActionManager->setDocumentControllerName(jsControlledName);

    // Read animated properties
    CCDictionary *seqs = CCDictionary::create();
    std::set<std::string> *animatedProps = new std::set<std::string>();

    // Fills seqs in two levels: sequence id, then property name, then the property with its
    // keyframes. Two sequences that both move a node give two entries in seqs, each with its own
    // "position" property.
    int numSequence = readInt(false);
    for (int i = 0; i < numSequence && !mFailed; ++i)
    {
        int seqId = readInt(false);
        CCDictionary *seqNodeProps = CCDictionary::create();

        int numProps = readInt(false);

        for (int j = 0; j < numProps && !mFailed; ++j)
        {
            CCBSequenceProperty *seqProp = new CCBSequenceProperty();
            seqProp->autorelease();

            seqProp->setName(readCachedString().c_str());
            seqProp->setType(readInt(false));
            // Collects the names over all sequences of this node, so a property animated in
            // several of them appears once.
            animatedProps->insert(seqProp->getName());

            int numKeyframes = readInt(false);

            for (int k = 0; k < numKeyframes && !mFailed; ++k)
            {
                CCBKeyframe *keyframe = readKeyframe(seqProp->getType());
                if (keyframe)
                    seqProp->getKeyframes()->addObject(keyframe);
            }

            if (mFailed)
                break;
            seqNodeProps->setObject(seqProp, seqProp->getName());
        }

        if (mFailed)
            break;
        seqs->setObject(seqNodeProps, seqId);
    }

    // The set hasn't been handed to mAnimatedProps yet, so it must be deleted here, and the extra
    // reference to the node dropped.
    if (mFailed)
    {
        delete animatedProps;
        node->release();
        return NULL;
    }

    // Nodes without animations are not registered. This has to precede the replacement of a
    // placeholder below, which moves the registered animations.
    if (seqs->count() > 0)
        mActionManager->addNode(node, seqs);

    // Read properties
    CC_SAFE_DELETE(mAnimatedProps);
    // From here the member owns the set, and the loader can reach it through
    // getAnimatedProperties() while it parses.
    mAnimatedProps = animatedProps;
    // The increase lasts for the parse alone, so that a sub-file read by the loader starts one
    // level deeper.
    mDepth++;
    ccNodeLoader->parseProperties(node, pParent, this);
    mDepth--;
    CC_SAFE_DELETE(mAnimatedProps);

    if (mFailed)
    {
        node->release();
        return NULL;
    }

    bool isCCBFileNode = (NULL == dynamic_cast<CCBFile*>(node)) ? false : true;
    // Handle sub ccb files (remove middle node)
    if (isCCBFileNode)
    {
        CCBFile *ccbFileNode = static_cast<CCBFile*>(node);

        CCNode *embeddedNode = ccbFileNode->getCCBFileNode();
        if (embeddedNode)
        {
            // The embedded root takes the placeholder's place in the tree, so the transform, tag
            // and anchor mode set in the outer layout replace its own.
            embeddedNode->setPosition(ccbFileNode->getPosition());
            embeddedNode->setRotation(ccbFileNode->getRotation());
            embeddedNode->setScaleX(ccbFileNode->getScaleX());
            embeddedNode->setScaleY(ccbFileNode->getScaleY());
            embeddedNode->setTag(ccbFileNode->getTag());
            embeddedNode->ignoreAnchorPointForPosition(ccbFileNode->isIgnoreAnchorPointForPosition());
            embeddedNode->setVisible(true);

            // Animations were registered for the placeholder, which is about to go; without the
            // move they would drive a node that isn't shown.
            mActionManager->moveAnimationsFromNode(ccbFileNode, embeddedNode);

            // The order matters: the placeholder may hold the last reference, so the embedded node
            // is retained before it is detached. That reference then takes over the role of the
            // one on the released placeholder, and the code below treats node as before.
            embeddedNode->retain();
            ccbFileNode->setCCBFileNode(NULL);
            node->release();
            node = embeddedNode;
        }
        else
        {
            // The sub-file could not be read: the empty placeholder stays.
            isCCBFileNode = false;
        }
    }

    // Done after the swap, so members and outlets refer to the embedded node and not to the
    // placeholder.
    if (memberVarAssignmentType != kCCBTargetTypeNone)
    {
        if (!jsControlled)
        {
            CCObject * target = NULL;
            if (memberVarAssignmentType == kCCBTargetTypeDocumentRoot)
                target = mActionManager->getRootNode();
            else if (memberVarAssignmentType == kCCBTargetTypeOwner)
                target = this->mOwner;

            if (target != NULL)
            {
                CCBMemberVariableAssigner * targetAsCCBMemberVariableAssigner = dynamic_cast<CCBMemberVariableAssigner *>(target);

                bool assigned = false;
                // The target itself is asked first; the reader's general assigner is a fallback
                // for members that the target didn't take.
                if (targetAsCCBMemberVariableAssigner != NULL)
                    assigned = targetAsCCBMemberVariableAssigner->onAssignCCBMemberVariable(target, memberVarAssignmentName.c_str(), node);

                if (!assigned && this->mCCBMemberVariableAssigner != NULL)
                    this->mCCBMemberVariableAssigner->onAssignCCBMemberVariable(target, memberVarAssignmentName.c_str(), node);
            }
        }
        else
        {
            // Nothing is bound in a JS-controlled layout. Names and nodes are collected in
            // parallel lists, where equal indexes belong together, so both must be added.
            if (memberVarAssignmentType == kCCBTargetTypeDocumentRoot)
            {
                mActionManager->addDocumentOutletName(memberVarAssignmentName);
                mActionManager->addDocumentOutletNode(node);
            }
            else
            {
                mOwnerOutletNames->addObject(CCString::create(memberVarAssignmentName));
                mOwnerOutletNodes->addObject(node);
            }
        }
    }

    // Assign custom properties.
    CCDictionary *customProperties = ccNodeLoader->getCustomProperties();
    if (customProperties && customProperties->count() > 0 && !jsControlled)
    {
        CCBMemberVariableAssigner * targetAsCCBMemberVariableAssigner = dynamic_cast<CCBMemberVariableAssigner *>(node);
        if (targetAsCCBMemberVariableAssigner != NULL)
        {
            // Handlers may read other nodes with this loader: walk a copy.
            std::vector<std::pair<std::string, CCBValue*> > props;
            CCDictElement* pElement = NULL;
            CCDICT_FOREACH(customProperties, pElement)
            {
                CCBValue *value = static_cast<CCBValue*>(pElement->getObject());
                value->retain();
                props.push_back(std::make_pair(std::string(pElement->getStrKey()), value));
            }
            for (size_t i = 0; i < props.size(); ++i)
            {
                bool customAssigned = targetAsCCBMemberVariableAssigner->onAssignCCBCustomProperty(node, props[i].first.c_str(), props[i].second);

                // The fallback applies only to a node that is an assigner itself and declined the
                // property.
                if (!customAssigned && this->mCCBMemberVariableAssigner != NULL)
                    this->mCCBMemberVariableAssigner->onAssignCCBCustomProperty(node, props[i].first.c_str(), props[i].second);
            }
            // Released after the last handler has run, balancing the retain made while copying.
            for (size_t i = 0; i < props.size(); ++i)
                props[i].second->release();
        }
    }

    /* Read and add children. */
    int numChildren = readInt(false);
    mDepth++;
    for (int i = 0; i < numChildren && !mFailed; i++)
    {
        CCNode * child = readNodeGraph(node);
        // A missing child always comes with mFailed set, so the test after the loop discards this
        // node too.
        if (!child)
            break;
        node->addChild(child);
    }
    mDepth--;

    if (mFailed)
    {
        node->release();
        return NULL;
    }

    // A node from a sub-file was already announced by the sub-reader.
    if (!isCCBFileNode)
    {
        // Call onNodeLoaded
        CCNodeLoaderListener * nodeAsCCNodeLoaderListener = dynamic_cast<CCNodeLoaderListener *>(node);
        // Only one of them is told: a node that is a listener hears of its own loading, and the
        // reader's listener gets the others.
        if (nodeAsCCNodeLoaderListener != NULL)
            nodeAsCCNodeLoaderListener->onNodeLoaded(node, ccNodeLoader);
        else if (this->mCCNodeLoaderListener != NULL)
            this->mCCNodeLoaderListener->onNodeLoaded(node, ccNodeLoader);
    }

    // Gives up the reference held during the read. The parent's addChild() or the caller has to
    // retain the node.
    node->autorelease();
    return node;
}

bool CCBReader::isJSControlled()
{
    return jsControlled;
}

// The owner's names and nodes are separate lists matched by index, so each name needs one node
// added in the same order. They are shared with sub-readers, while the document variants go to the
// manager of this layout alone.
void CCBReader::addOwnerCallbackName(std::string name) { mOwnerCallbackNames->addObject(CCString::create(name)); }
void CCBReader::addOwnerCallbackNode(CCNode *node) { mOwnerCallbackNodes->addObject(node); }
void CCBReader::addDocumentCallbackName(std::string name) { mActionManager->addDocumentCallbackName(name); }
void CCBReader::addDocumentCallbackNode(CCNode *node) { mActionManager->addDocumentCallbackNode(node); }

CCArray* CCBReader::getOwnerCallbackNames() { return mOwnerCallbackNames; }
CCArray* CCBReader::getOwnerCallbackNodes() { return mOwnerCallbackNodes; }
CCArray* CCBReader::getOwnerOutletNames() { return mOwnerOutletNames; }
CCArray* CCBReader::getOwnerOutletNodes() { return mOwnerOutletNodes; }
CCArray* CCBReader::getNodesWithAnimationManagers() { return mNodesWithAnimationManagers; }
CCArray* CCBReader::getAnimationManagersForNodes() { return mAnimationManagersForNodes; }

float CCBReader::getResolutionScale()
{
    // One value for the whole program, not one per reader, so a change affects layouts read by any
    // of them.
    return s_resolutionScale;
}

void CCBReader::setResolutionScale(float scale)
{
    s_resolutionScale = scale;
}

/************************************************************************
 Static functions
 ************************************************************************/

std::string CCBReader::lastPathComponent(const char* pPath)
{
    std::string path(pPath ? pPath : "");
    size_t slashPos = path.find_last_of("/");
    // For "ui/menu.ccbi" the slash is at 2 and the part from 3 on, "menu.ccbi", is returned. The
    // count is one larger than what remains, which substr() cuts to the end. A path ending in a
    // slash gives an empty string.
    if (slashPos != std::string::npos)
        return path.substr(slashPos + 1, path.length() - slashPos);
    return path;
}

std::string CCBReader::deletePathExtension(const char* pPath)
{
    std::string path(pPath ? pPath : "");
    size_t dotPos = path.find_last_of(".");
    size_t slashPos = path.find_last_of("/");
    // A dot counts only after the last slash: "ui/menu.ccbi" becomes "ui/menu", but "v1.2/menu"
    // stays whole, as its dot is part of a directory name.
    if (dotPos != std::string::npos && (slashPos == std::string::npos || dotPos > slashPos))
        return path.substr(0, dotPos);
    return path;
}

std::string CCBReader::toLowerCase(const char* pString)
{
    std::string copy(pString ? pString : "");
    std::transform(copy.begin(), copy.end(), copy.begin(), ::tolower);
    return copy;
}

bool CCBReader::endsWith(const char* pString, const char* pEnding)
{
    std::string string(pString ? pString : "");
    std::string ending(pEnding ? pEnding : "");
    // The length test keeps the unsigned subtraction below from wrapping when the ending is longer
    // than the string. An empty ending matches any string.
    if (string.length() >= ending.length())
        return (string.compare(string.length() - ending.length(), ending.length(), ending) == 0);
    return false;
}

NS_CC_EXT_END
