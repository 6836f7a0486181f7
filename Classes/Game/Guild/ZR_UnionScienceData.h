#ifndef __ZR_UNIONSCIENCEDATA_H__
#define __ZR_UNIONSCIENCEDATA_H__

#include <vector>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }
class SerBuffer;

// One level row of the guild tech table: what reaching TekLevel of tech
// TekId adds (hundredths of a percent) and costs in guild rice.
class ZR_UnionScienceTemplete
{
public:
    ZR_UnionScienceTemplete() : m_TekId(0), m_TekLevel(0), m_TekType(0), m_TekAdd(0), m_TekConsume(0) {}
    virtual ~ZR_UnionScienceTemplete() {}
    ZR_UnionScienceTemplete(const ZR_UnionScienceTemplete& other) = default;
    ZR_UnionScienceTemplete& operator=(const ZR_UnionScienceTemplete& other) = default;

    virtual unsigned short getTekId() const { return m_TekId; }
    virtual void setTekId(unsigned short v) { m_TekId = v; }
    virtual unsigned short getTekLevel() const { return m_TekLevel; }
    virtual void setTekLevel(unsigned short v) { m_TekLevel = v; }
    virtual unsigned short getTekType() const { return m_TekType; }
    virtual void setTekType(unsigned short v) { m_TekType = v; }
    virtual unsigned int getTekAdd() const { return m_TekAdd; }
    virtual void setTekAdd(unsigned int v) { m_TekAdd = v; }
    virtual unsigned int getTekConsume() const { return m_TekConsume; }
    virtual void setTekConsume(unsigned int v) { m_TekConsume = v; }

private:
    unsigned short m_TekId;
    unsigned short m_TekLevel;
    unsigned short m_TekType;
    unsigned int m_TekAdd;
    unsigned int m_TekConsume;
};

// The guild's current level and total bonus of one tech.
class ZR_UnionScienceDetailTemplete : public cocos2d::CCObject
{
public:
    ZR_UnionScienceDetailTemplete() : m_TekID(0), m_TekLevel(0), m_TekAdd(0) {}
    // An autoreleased record of zeros.
    static ZR_UnionScienceDetailTemplete* create();

    CC_SYNTHESIZE(unsigned short, m_TekID, TekID);
    CC_SYNTHESIZE(unsigned short, m_TekLevel, TekLevel);
    CC_SYNTHESIZE(unsigned int, m_TekAdd, TekAdd);
};

// The guild's techs: the level table of "xml/coalition_ology.xml" and the
// guild's state of each tech as the server last sent it.
class ZR_UnionScienceData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use (it loads the table then).
    static ZR_UnionScienceData* getInstance();
    // Destroys the singleton if there is one.
    static void destoryInstance();

    // Empties the table and loads it from the file; a missing file leaves it empty.
    void initTemplete();

    // The guild's techs (ZR_UnionScienceDetailTemplete), in the order of the last 14202.
    cocos2d::CCArray* GetUnionScienceData() { return m_pDetails; }
    // The first row of that level and tech, or null (the level comes first).
    ZR_UnionScienceTemplete* getUnionScienceTemplete(unsigned short level, unsigned short tekId);
    // The guild's record of that tech, or null.
    ZR_UnionScienceDetailTemplete* getUnionScienceDetailTemplete(unsigned short tekId);
    // The highest level among the tech's rows; 65535 when it has none.
    unsigned short getUnionScienceTempleteMaxLevel(unsigned short tekId);
    const std::vector<ZR_UnionScienceTemplete>& getTempletes() const { return m_Templetes; }

    // Request 14201, answered by 14202.
    void cs_familytek_info();
    // Request 14204 (raise the tech one level), answered by 14205.
    void cs_familytek_uplevel(unsigned short tekId);

    // 14202: the records replaced by those read whole; false when cut short.
    bool sc_familytek_info(SerBuffer* buffer);
    // 14205: on success the tech's level is set and the new row's bonus added;
    // a refusal shows its notice. False when cut short.
    bool sc_familytek_uplevel(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_UnionScienceData();
    virtual ~ZR_UnionScienceData();

private:
    static ZR_UnionScienceData* s_pInstance;
    cocos2d::CCArray* m_pDetails;
    std::vector<ZR_UnionScienceTemplete> m_Templetes;
};

#endif
