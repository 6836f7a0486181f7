#ifndef __ZR_GERMANAGER_H__
#define __ZR_GERMANAGER_H__

#include <map>
#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }
class GerTemplete;
class GerData;

// The general tables and the role's generals.
class ZR_GerManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use; making it reads the general table.
    static ZR_GerManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Set while a newly gained general has not been acknowledged.
    virtual bool getGerNew();
    virtual void setGerNew(bool isNew);

    // The template of a type id, or null; the manager keeps it.
    GerTemplete* getGerTempleteByID(unsigned short typeId);
    // The display name of a type at a rank: "[神] " from rank 10, "[圣] " from
    // 20, then the name, then " +N" for N = rank % 10 above 0; " " for an
    // unknown type.
    std::string getGerRealName(unsigned short typeId, unsigned short rank);

    // The owned generals in roster order.
    cocos2d::CCArray* getGerDataArray() { return m_pGerDataArray; }
    // The owned general of a unique id, or null.
    GerData* getGerDataByUID(unsigned long long gerID);
    // Sorts the roster: higher star * 10 + quality first, then higher level,
    // then smaller type id.
    void sortGerDataArray();

    // Reads a general table file into the template map; false when it cannot be read.
    bool initTemplete(const char* path);

    // Request 10401, answered by 10402 and further general data in 14027.
    void cs_ger_info();
    // Request 14501, answered by 14502.
    void cs_ger_letter_get_info();
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_GerManager();
    virtual ~ZR_GerManager();

private:
    bool m_GerNew;
    std::map<unsigned short, GerTemplete*> m_templetes;
    cocos2d::CCArray* m_pGerDataArray;
    static ZR_GerManager* s_pGerManager;
};

#endif
