#ifndef __ZR_TITLETEMPLETE_H__
#define __ZR_TITLETEMPLETE_H__

#include "cocoa/CCObject.h"

#include <string>

// One title of "xml/title.xml". The male frames go with a role of Sex 1.
class ZR_TitleTemplete : public cocos2d::CCObject
{
public:
    ZR_TitleTemplete() : m_LeveLNeed(0), m_RankNeed(0), m_TitleID(0) {}

    const char* getTitleName() const { return m_TitleName.c_str(); }
    void setTitleName(const char* text) { m_TitleName = text ? text : ""; }
    // Head frames for male and female roles.
    const char* getMFaceFrame() const { return m_MFaceFrame.c_str(); }
    void setMFaceFrame(const char* name) { m_MFaceFrame = name ? name : ""; }
    const char* getFFaceFrame() const { return m_FFaceFrame.c_str(); }
    void setFFaceFrame(const char* name) { m_FFaceFrame = name ? name : ""; }
    // Card frames for male and female roles.
    const char* getMCardFrame() const { return m_MCardFrame.c_str(); }
    void setMCardFrame(const char* name) { m_MCardFrame = name ? name : ""; }
    const char* getFCardFrame() const { return m_FCardFrame.c_str(); }
    void setFCardFrame(const char* name) { m_FCardFrame = name ? name : ""; }

    // Role level and rank the title needs.
    virtual int getLeveLNeed() const { return m_LeveLNeed; }
    virtual void setLeveLNeed(int level) { m_LeveLNeed = level; }
    virtual int getRankNeed() const { return m_RankNeed; }
    virtual void setRankNeed(int rank) { m_RankNeed = rank; }
    virtual unsigned char getTitleID() const { return m_TitleID; }
    virtual void setTitleID(unsigned char id) { m_TitleID = id; }

private:
    std::string m_TitleName;
    std::string m_MFaceFrame;
    std::string m_FFaceFrame;
    std::string m_MCardFrame;
    std::string m_FCardFrame;
    int m_LeveLNeed;
    int m_RankNeed;
    unsigned char m_TitleID;
};

#endif
