#ifndef __CCB_SEQUENCE_PROPERTY_H__
#define __CCB_SEQUENCE_PROPERTY_H__

#include <string>
#include "cocoa/CCObject.h"
#include "cocoa/CCArray.h"
#include "platform/CCPlatformMacros.h"
#include "CCBKeyframe.h"

NS_CC_EXT_BEGIN

/** The keyframes of one animated property of one node in one sequence. */
class CCBSequenceProperty : public CCObject
{
private:
    std::string mName;
    int mType;
    CCArray *mKeyframes;

public:
    CCBSequenceProperty();
    ~CCBSequenceProperty();

    virtual bool init();

    const char* getName();
    void setName(const char* pName);

    int getType();
    void setType(int nType);

    CCArray* getKeyframes();
};

NS_CC_EXT_END

#endif
