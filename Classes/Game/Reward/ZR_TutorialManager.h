#ifndef __ZR_TUTORIALMANAGER_H__
#define __ZR_TUTORIALMANAGER_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }
class SerBuffer;

// One step of the tutorial table.
class ZR_TutorialTemplete : public cocos2d::CCObject
{
public:
    ZR_TutorialTemplete();

    CC_SYNTHESIZE(int, m_TypeID, TypeID);
    CC_SYNTHESIZE(int, m_Type, Type);
    CC_SYNTHESIZE(int, m_TagID, TagID);
    CC_SYNTHESIZE(int, m_RoleLevel, RoleLevel);
    CC_SYNTHESIZE(int, m_GerNum, GerNum);
    CC_SYNTHESIZE(int, m_NextTypeID, NextTypeID);
    CC_SYNTHESIZE(int, m_PrevTypeID, PrevTypeID);
    CC_SYNTHESIZE(int, m_IsShow, IsShow);

    const char* getText() const { return m_text.c_str(); }
    void setText(const char* text) { m_text = text ? text : ""; }

private:
    std::string m_text;
};

// The passed flag of one step.
class ZR_TutorialData : public cocos2d::CCObject
{
public:
    ZR_TutorialData() : m_TypeID(0), m_IsPassed(false) {}

    CC_SYNTHESIZE(int, m_TypeID, TypeID);
    CC_SYNTHESIZE(bool, m_IsPassed, IsPassed);
};

// Tracks of the tutorial and their saved states.
enum
{
    kTutorialTrackMain = 0,
    kTutorialTrackSecond = 1,
    kTutorialMainFinished = 109,
    kTutorialMainLastStep = 35,
    kTutorialSecondStart = 200,
    kTutorialSecondHalf = 209,
    kTutorialSecondHalfStep = 203,
    kTutorialSecondLastStep = 213,
    kTutorialSecondFinished = 250,
    kTutorialMaxRoleLevel = 10,
    kTutorialStoryTagFirst = 2000
};

// The tutorial: the step table of "xml/tutorial/tutorial.xml", the passed
// flags, the saved state and the current step of each track as the server
// keeps them (10153/10154, saved with 10155), and whether a step is shown.
class ZR_TutorialManager : public cocos2d::CCObject
{
public:
    static ZR_TutorialManager* getInstance();
    static void destroyInstance();

    // The current track: 0 main, 1 second.
    virtual unsigned char getTutorialTpye();
    virtual void setTutorialTpye(unsigned char track);

    // Whether a step is shown now; showing one turns the director's touch moves off.
    bool getIsOpen();
    void setIsOpen(bool open);

    // Whether windows keep looking for a step to open.
    bool getIsNeedOpen();
    void setIsNeedOpen(bool needOpen);

    // Target tag of the shown step; -1 when none is shown or its row is missing.
    int getTutorialNodeTag();
    // Current step of a track (0 = none).
    int getCurTypeID(unsigned char track);
    // Saved state of a track.
    unsigned short getStatusID(unsigned char track);
    void setStatusID(unsigned char track, unsigned short state);

    // First row with the step id, or null.
    ZR_TutorialTemplete* getTempleteByID(int id);
    // Passed flag of the step; true for an id without a flag.
    bool isPassed(int id);

    // Whether a step bound to this node tag may start now; it becomes current when it may.
    bool canTriggerByTagID(int tag);
    bool canTriggerByTypeID(int id);
    // Completes the current step of the current track and closes it; saves the
    // step unless noSave, and the end of a stretch always.
    void triggerComplete(bool noSave);
    // Ends the current track at once (on the second track, the stretch of its
    // current step) and saves the end.
    void skipTutorial();

    // Reads the step table from the scrambled twin of "xml/tutorial/tutorial.xml"
    // only (every child element of the root, in order); an unreadable table
    // leaves it empty.
    void initTemplete();
    // Appends a step row to the table (the rows are rebuilt into flags by initData).
    void addTemplete(ZR_TutorialTemplete* row);
    // Rebuilds the passed flags from the table and the current track's state.
    void initData();

    // Asks for the guide states: request 10153 with the byte 1, then with 0, each answered by 10154.
    void cs_role_get_all_guide_state();
    // A track's saved state (state, result, track); a role above the tutorial's
    // level or a tutorial begun before is closed for good.
    void sc_role_get_guide_state(SerBuffer* buffer);
    // Saves a state of the current track: request 10155, answered by 10156.
    void cs_role_set_guide_state(unsigned short state);
    // The save's answer (a u8 result), not acted on.
    void sc_role_set_guide_state(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_TutorialManager();
    virtual ~ZR_TutorialManager();

private:
    ZR_TutorialData* findData(int id);
    static bool isTrack(unsigned char track) { return track <= kTutorialTrackSecond; }
    void setPassedRange(int first, int last);

    unsigned char m_TutorialTpye;
    cocos2d::CCArray* m_pDataArray;
    cocos2d::CCArray* m_pTempleteArray;
    unsigned short m_StatusID[2];
    int m_CurTypeID[2];
    bool m_bIsNeedOpen;
    bool m_bIsOpen;

    static ZR_TutorialManager* s_pInstance;
};

#endif
