#ifndef __ZR_GERMANAGER_H__
#define __ZR_GERMANAGER_H__

#include <map>
#include <string>
#include <vector>

#include "GerLetterData.h"
#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }
class SerBuffer;
class GerTemplete;
class GerData;

// The general tables and the role's generals.
class ZR_GerManager : public cocos2d::CCObject
{
public:
    enum { kMaxLevel = 250 };

    // The singleton, made on first use; making it reads the general tables
    // and registers the general replies.
    static ZR_GerManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // The top title level, set by the title cost table.
    virtual unsigned short getGerLetterMaxLevel() const { return m_GerLetterMaxLevel; }
    virtual void setGerLetterMaxLevel(unsigned short level) { m_GerLetterMaxLevel = level; }
    // While set, a general pushed by 10406 is appended without sorting the
    // roster (the ten-box purchase sets it, its reward pop-up clears it).
    virtual bool getGerNew() const { return m_GerNew; }
    virtual void setGerNew(bool isNew) { m_GerNew = isNew; }

    // ---- Tables (each reader: false when its file cannot be read) ----
    // The templates of "xml/general.xml" with their talents, skills and destinies.
    bool initTemplete(const char* path = "xml/general.xml",
                      const char* namesPath = "xml/description/general_atrribute.xml");
    // Rank-up cost rows.
    bool initQualityCost(const char* path = "xml/ger_rank.xml");
    // The experience table (levels 0-250).
    bool initExp(const char* path = "xml/general_exp.xml");
    // God and saint ascension cost entries.
    bool initGodCost(const char* path = "xml/ger_rank_god.xml");
    // The title cost table; sets GerLetterMaxLevel.
    bool initGerLetter(const char* path = "xml/ger_letter.xml");
    // The title rank table.
    bool initGerLetter2(const char* path = "xml/ger_letter2.xml");

    // ---- Look-ups (null when not found; nothing is created) ----
    GerTemplete* getGerTempleteByID(unsigned short typeId);
    // The owned generals in roster order.
    cocos2d::CCArray* getGerDataArray() { return m_pGerDataArray; }
    // The first owned general of a unique id, or null.
    GerData* getGerDataByUID(unsigned long long gerID);
    // Owned generals of a type outside the lineup and lieutenant slots, below
    // level 10 and of quality 0.
    int getGerNumByType(unsigned short typeId);
    // ZR_GerQualityCostTemplete rows in file order.
    cocos2d::CCArray* getGerQualityCostArray() { return m_pQualityCostArray; }
    // ZR_GerQualityCostSpecialTemplete entries in file order.
    cocos2d::CCArray* getGerGodArray() { return m_pGodArray; }
    // The title cost entry of a type at a title level (the cost of its next
    // step; at GerLetterMaxLevel the closing entry).
    GerLetterData* getGerLetterData(unsigned short typeId, unsigned short letterLevel);
    // The title rank entry of a type at a title level.
    GerLetterExData* getGerLetterExData(unsigned short typeId, unsigned short letterLevel);
    // The same for an owned general at its current title level.
    GerLetterData* getGerLetterDataByUID(unsigned long long gerID);
    GerLetterExData* getGerLetterExDataByUID(unsigned long long gerID);

    // ---- Rules ----
    // Total experience at which a level (0-250) is complete; 0 for any other level.
    unsigned long long getExpByLevel(int level);
    // The level reached with a total experience: the first level 1-250 whose
    // entry exceeds it, else 250.
    unsigned short calLevelByExp(unsigned long long exp);
    // Progress 0-1 within a level: (exp - entry level-1) / (entry level -
    // entry level-1); 0 for level 0 or a step of 0, at most 1.
    float calExpPercent(unsigned short level, unsigned long long exp);
    // Experience an owned general gives when fed to another: exp * 0.5 plus
    // 10/20/50/100/200 for stars 1-5; 0 for other stars or a miss.
    unsigned long long calEatExpByUID(unsigned long long gerID);
    // Attack and HP from a template's base value, in single precision:
    // base * (1 + (level - 1) * 0.1) * 2^(quality * 0.1), truncated.
    static int calGerAttack(int base, unsigned short level, unsigned short quality);
    static int calGerHP(int base, unsigned short level, unsigned short quality);
    // Fills attack and HP from the template when the HP is 0.
    void fillGerStats(GerData* ger);
    // Lineup and lieutenant generals first, then star * 10 + quality, level
    // (higher first) and type id (smaller first).
    void sortGerDataArray();

    // ---- Display names ----
    // "[圣] " from quality 20, "[神] " from 10, the name, " +N" for N = quality % 10
    // above 0; " " for an unknown type.
    std::string getGerRealName(unsigned short typeId, unsigned short quality);
    // The same without spaces ("[神]name+3").
    std::string getGerRealNameNoSpace(unsigned short typeId, unsigned short quality);
    // The names of an owned general; " " for an unknown general or type.
    std::string getGerRealName(unsigned long long gerID);
    std::string getGerRealNameNoSpace(unsigned long long gerID);
    // The plain template name; " " for an unknown type.
    std::string getGerRealNameWithType(unsigned short typeId);

    // ---- Sell marks (ReadyForSold) ----
    void clearGerForSell();
    // Drops every marked general; the others keep their order.
    void removeGerAfterSell();
    // Drops the first general of a unique id; false when there is none.
    bool removeGerByUID(unsigned long long gerID);

    // ---- Requests ----
    // 10401, answered by 10402 and the roster pages 14027.
    void cs_ger_info();
    // 14501, answered by 14502.
    void cs_ger_letter_get_info();
    // 10422: `gerID` eats the GerData of `foods` (in order); answered by
    // 10423. Keeps the foods and sets the eat-pending flag.
    void cs_ger_eat(unsigned long long gerID, cocos2d::CCArray* foods);
    // 10424: rank `gerID` up eating `foodID` (0 for an ascension); answered by 10425.
    void cs_ger_up_rank(unsigned long long gerID, unsigned long long foodID);
    // 10414: sells the generals of `gerIDs` (in order); answered by 10415.
    void cs_ger_sell(const std::vector<unsigned long long>& gerIDs);

    // From a feed request until its reply: the roster is not sorted by 10405.
    bool getEatPending() const { return m_bEatPending; }
    // The foods of the feed request in flight.
    cocos2d::CCArray* getEatArray() { return m_pEatArray; }

    // ---- Replies ----
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void sc_ger_info(SerBuffer* b);
    void sc_ger_info2(SerBuffer* b);
    void sc_ger_update(SerBuffer* b);
    void sc_ger_new(SerBuffer* b);
    void sc_ger_update_exp(SerBuffer* b);
    void sc_ger_del(SerBuffer* b);
    void sc_ger_sell(SerBuffer* b);
    void sc_ger_eat(SerBuffer* b);
    void sc_ger_up_rank(SerBuffer* b);
    void sc_ger_letter_get_info(SerBuffer* b);

protected:
    ZR_GerManager();
    virtual ~ZR_GerManager();

private:
    typedef std::map<unsigned short, GerLetterData> LetterSteps;
    typedef std::map<unsigned short, GerLetterExData> LetterRanks;

    bool inTeam(GerData* ger);
    unsigned char starOf(GerData* ger);
    bool goesBefore(GerData* b, GerData* a);
    void clearTempletes();
    // Reads one general record; null (nothing kept) when it is cut short.
    GerData* readGerRecord(SerBuffer* b);

    unsigned short m_GerLetterMaxLevel;
    bool m_GerNew;
    bool m_bEatPending;
    std::map<unsigned short, GerTemplete*> m_templetes;
    cocos2d::CCArray* m_pGerDataArray;
    cocos2d::CCArray* m_pEatArray;
    cocos2d::CCArray* m_pQualityCostArray;
    cocos2d::CCArray* m_pGodArray;
    std::map<unsigned short, LetterSteps> m_letters;
    std::map<unsigned short, LetterRanks> m_letterRanks;
    unsigned long long m_exp[kMaxLevel + 1];
    static ZR_GerManager* s_pGerManager;
};

#endif
