/*
 * Implements a named, typed list of keyframes, whose array is created during construction and
 * released on destruction.
 */
#include "CCBSequenceProperty.h"

NS_CC_EXT_BEGIN

CCBSequenceProperty::CCBSequenceProperty()
: mType(0)
, mKeyframes(NULL)
{
    init();
}

bool CCBSequenceProperty::init()
{
    // The constructor has already run this, so the guard makes a later init() call keep the
    // existing array and its keyframes instead of leaking them.
    if (!mKeyframes)
    {
        mKeyframes = new CCArray();
        mKeyframes->init();
    }
    return true;
}

CCBSequenceProperty::~CCBSequenceProperty()
{
    CC_SAFE_RELEASE_NULL(mKeyframes);
}

const char* CCBSequenceProperty::getName() { return mName.c_str(); }
void CCBSequenceProperty::setName(const char *pName) { mName = pName ? pName : ""; }
int CCBSequenceProperty::getType() { return mType; }
void CCBSequenceProperty::setType(int nType) { mType = nType; }
CCArray* CCBSequenceProperty::getKeyframes() { return mKeyframes; }

NS_CC_EXT_END
