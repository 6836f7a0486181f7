#ifndef __ZR_GODDATAMANAGER_H__
#define __ZR_GODDATAMANAGER_H__

#include <vector>

#include "Game/Battle/ZR_NetStructFight.h"
#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }
class SerBuffer;
class ZR_GodData;

// One fight of a ten-times challenge; its reward lists are malloc'ed.
struct p_challenge_result
{
    unsigned char result;  // 1 won
    p_reward reward;
};

// The role's pre-fight values handed to the fight decoder of a single challenge.
struct ZR_GodSnapshot
{
    unsigned short level;
    unsigned long long exp;
    unsigned short energy;
    unsigned short discovery;
    unsigned short skip;
};

// A decoded single challenge (12706): on success the fight (kind 1) and its
// reward with the pre-fight values filled in, both owned by the caller.
struct ZR_GodFight
{
    unsigned char result;
    sc_fight* fight;
    p_reward* reward;
};

// The god challenge: the table of god dungeons and the decoders of its replies.
class ZR_GodDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use; it reads the table at once.
    static ZR_GodDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Appends the "Dungeon" rows of a table file; true.
    bool readFromFile(const char* file);
    // The first row of the id, or null.
    ZR_GodData* getGodDataByDungeonID(unsigned short id);
    cocos2d::CCArray* getGodDatas() { return m_pGodDatas; }

    // The replies, read from the payload (after the message id).
    // 12704: true only for result 2 (the choice was accepted).
    static bool decodeSelectGer(SerBuffer* buffer);
    // 12706: false, with nothing allocated, when the reply fails or is cut short.
    static bool decodeChallengeOnce(SerBuffer* buffer, const ZR_GodSnapshot& snapshot, ZR_GodFight* out);
    // 12709: the result code into *result and, on success, the whole records
    // (the first one cut short ends the list) appended to `out`.
    static bool decodeTenTimes(SerBuffer* buffer, unsigned char* result, std::vector<p_challenge_result>* out);
    // A reward body without its presence count; false, lists emptied, when cut short.
    static bool rewardResolver(SerBuffer* buffer, p_reward* reward);
    // Frees the records' reward lists and empties the list.
    static void freeResults(std::vector<p_challenge_result>* results);
    // The text of a failure code of 12706 and 12709 (empty for 1).
    static const char* resultText(unsigned char code);

protected:
    ZR_GodDataManager();
    virtual ~ZR_GodDataManager();

private:
    static ZR_GodDataManager* s_pInstance;
    cocos2d::CCArray* m_pGodDatas;
};

#endif
