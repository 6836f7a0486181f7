#ifndef __ZR_DESCRIPTIONCOMMON_H__
#define __ZR_DESCRIPTIONCOMMON_H__

#include <map>
#include <string>

#include "cocoa/CCObject.h"

class DescriptionCommonUnit;

// One description table: rows keyed by a 16-bit id.
class ZR_DescriptionCommon : public cocos2d::CCObject
{
public:
    ZR_DescriptionCommon();
    virtual ~ZR_DescriptionCommon();

    // Reads the table file once; later calls do nothing.
    virtual void load(std::string path);

    DescriptionCommonUnit* getDesCommon(unsigned short id);
    bool contains(unsigned short id);

private:
    std::map<unsigned short, DescriptionCommonUnit*> m_rows;
    bool m_loaded;
};

#endif
