/*
 * Drives a tutorial of two tracks, of which one is active at a time. The step table comes from
 * XML, each step has a passed flag, and each track has a saved state that the server keeps. A
 * state reply selects the track and rebuilds the flags; the canTrigger methods then pick the
 * current step, and triggerComplete passes it, saves it and closes it. initData derives the flags
 * from the active track and its state, so both must be set before it runs.
 */
#include "ZR_TutorialManager.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "Game/Role/ZR_RoleData.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "ZR_RapidXml.h"

USING_NS_CC;
USING_NS_CC_EXT;

// These zeros are what a row keeps for each number its table element does not give.
ZR_TutorialTemplete::ZR_TutorialTemplete()
    : m_TypeID(0)
    , m_Type(0)
    , m_TagID(0)
    , m_RoleLevel(0)
    , m_GerNum(0)
    , m_NextTypeID(0)
    , m_PrevTypeID(0)
    , m_IsShow(0)
{
}

namespace {

const unsigned short kGuideStateRequest = 10153;
const unsigned short kGuideStateReply = 10154;
const unsigned short kSaveStateRequest = 10155;
const unsigned short kSaveStateReply = 10156;
const unsigned short kTutorialManagerReplies[] = {kGuideStateReply, kSaveStateReply};
const char* const kStepTable = "xml/tutorial/tutorial.xml";

// A number as far as its leading digits go (0 when there are none).
int numberOf(const std::string& text)
{
    return atoi(text.c_str());
}

}  // namespace

ZR_TutorialManager* ZR_TutorialManager::s_pInstance = nullptr;

ZR_TutorialManager* ZR_TutorialManager::getInstance()
{
    if (!s_pInstance)
    {
        s_pInstance = new ZR_TutorialManager();
        // The order matters: initData makes one passed flag per table row, so the rows have to be
        // loaded first.
        s_pInstance->initTemplete();
        s_pInstance->initData();
        // initData has just set this flag to true; a new manager starts with it off.
        s_pInstance->m_bIsNeedOpen = false;
    }
    return s_pInstance;
}

// The pointer is cleared first, so nothing that runs during the release can reach the old manager
// through it.
void ZR_TutorialManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_TutorialManager* manager = s_pInstance;
        s_pInstance = nullptr;
        manager->release();
    }
}

ZR_TutorialManager::ZR_TutorialManager()
    : m_TutorialTpye(kTutorialTrackMain)
    , m_pDataArray(new CCArray())
    , m_pTempleteArray(new CCArray())
    , m_bIsNeedOpen(false)
    , m_bIsOpen(false)
{
    // Both tracks start as finished, so canTriggerByTagID finds no running step until a state
    // arrives from the server.
    m_StatusID[kTutorialTrackMain] = kTutorialMainFinished;
    m_StatusID[kTutorialTrackSecond] = kTutorialSecondFinished;
    m_CurTypeID[kTutorialTrackMain] = 0;
    m_CurTypeID[kTutorialTrackSecond] = 0;
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kTutorialManagerReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_TutorialManager::onServerMsgRecv), this);
}

ZR_TutorialManager::~ZR_TutorialManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kTutorialManagerReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CC_SAFE_RELEASE(m_pDataArray);
    CC_SAFE_RELEASE(m_pTempleteArray);
}

unsigned char ZR_TutorialManager::getTutorialTpye()
{
    return m_TutorialTpye;
}

// The active track is used as an index into m_StatusID and m_CurTypeID without another check, so a
// value that isTrack refuses is ignored. The passed flags stay those of the former track until
// initData runs.
void ZR_TutorialManager::setTutorialTpye(unsigned char track)
{
    if (isTrack(track))
        m_TutorialTpye = track;
}

bool ZR_TutorialManager::getIsOpen()
{
    return m_bIsOpen;
}

void ZR_TutorialManager::setIsOpen(bool open)
{
    m_bIsOpen = open;
    // Scroll views keep still while a step points at something in them.
    CCDirector::sharedDirector()->setEnableTouchMove(!open);
}

bool ZR_TutorialManager::getIsNeedOpen()
{
    return m_bIsNeedOpen;
}

void ZR_TutorialManager::setIsNeedOpen(bool needOpen)
{
    m_bIsNeedOpen = needOpen;
}

// Gives -1 while no step is open, even if a current step has already been chosen, and also when
// that step has no row.
int ZR_TutorialManager::getTutorialNodeTag()
{
    if (!m_bIsOpen)
        return -1;
    ZR_TutorialTemplete* row = getTempleteByID(m_CurTypeID[m_TutorialTpye]);
    return row ? row->getTagID() : -1;
}

// The 0 for an invalid track is the same value that stands for no current step.
int ZR_TutorialManager::getCurTypeID(unsigned char track)
{
    return isTrack(track) ? m_CurTypeID[track] : 0;
}

unsigned short ZR_TutorialManager::getStatusID(unsigned char track)
{
    return isTrack(track) ? m_StatusID[track] : 0;
}

void ZR_TutorialManager::setStatusID(unsigned char track, unsigned short state)
{
    if (isTrack(track))
        m_StatusID[track] = state;
}

// Searches in table order, so the first of several rows with the same id is the one found.
ZR_TutorialTemplete* ZR_TutorialManager::getTempleteByID(int id)
{
    for (unsigned int i = 0; i < m_pTempleteArray->count(); ++i)
    {
        ZR_TutorialTemplete* row = static_cast<ZR_TutorialTemplete*>(m_pTempleteArray->objectAtIndex(i));
        if (row->getTypeID() == id)
            return row;
    }
    return nullptr;
}

ZR_TutorialData* ZR_TutorialManager::findData(int id)
{
    for (unsigned int i = 0; i < m_pDataArray->count(); ++i)
    {
        ZR_TutorialData* data = static_cast<ZR_TutorialData*>(m_pDataArray->objectAtIndex(i));
        if (data->getTypeID() == id)
            return data;
    }
    return nullptr;
}

// An id without a flag counts as passed. This lets a first step start: with a previous id of 0 and
// no row numbered 0, there is nothing to wait for. It also keeps canTriggerByTypeID from starting
// an unknown id.
bool ZR_TutorialManager::isPassed(int id)
{
    ZR_TutorialData* data = findData(id);
    return data ? data->getIsPassed() : true;
}

// Both ends belong to the range. Flags are only ever set here; going back to unpassed takes a
// rebuild by initData.
void ZR_TutorialManager::setPassedRange(int first, int last)
{
    for (unsigned int i = 0; i < m_pDataArray->count(); ++i)
    {
        ZR_TutorialData* data = static_cast<ZR_TutorialData*>(m_pDataArray->objectAtIndex(i));
        if (data->getTypeID() >= first && data->getTypeID() <= last)
            data->setIsPassed(true);
    }
}

void ZR_TutorialManager::initTemplete()
{
    // The rows are dropped before the file is opened, so a failed load leaves an empty table and
    // no step can start.
    m_pTempleteArray->removeAllObjects();
    ZR_RapidXmlDocument document;
    if (!document.LoadFile(kStepTable, 0, true))
    {
        CCLog("ZR_TutorialManager: can't read '%s'", kStepTable);
        return;
    }
    ZR_RapidXmlElement root = document.RootElement();
    for (ZR_RapidXmlElement element = root.FirstChildElement(); element; element = element.NextSiblingElement())
    {
        ZR_TutorialTemplete* row = new ZR_TutorialTemplete();
        // Pairs each attribute with the setter that takes it, so a further number needs just one
        // more line here.
        const struct
        {
            const char* name;
            void (ZR_TutorialTemplete::*set)(int);
        } numbers[] = {{"id", &ZR_TutorialTemplete::setTypeID},
                       {"type", &ZR_TutorialTemplete::setType},
                       {"tagid", &ZR_TutorialTemplete::setTagID},
                       {"rolelevel", &ZR_TutorialTemplete::setRoleLevel},
                       {"gernum", &ZR_TutorialTemplete::setGerNum},
                       {"nextid", &ZR_TutorialTemplete::setNextTypeID},
                       {"previd", &ZR_TutorialTemplete::setPrevTypeID},
                       {"show", &ZR_TutorialTemplete::setIsShow}};
        for (const auto& field : numbers)
        {
            const char* value = element.Attribute(field.name);
            // Looks at the first character, so it relies on Attribute giving an empty string and
            // not null for a missing attribute. The field then keeps its 0.
            if (*value)
                (row->*field.set)(numberOf(value));
        }
        const char* text = element.Attribute("text");
        if (*text)
            row->setText(text);
        m_pTempleteArray->addObject(row);
        row->release();
    }
}

// The array retains the row, and the caller keeps its own reference. The new step has no passed
// flag yet and so counts as passed; it can start only after initData has run again.
void ZR_TutorialManager::addTemplete(ZR_TutorialTemplete* row)
{
    if (row)
        m_pTempleteArray->addObject(row);
}

// Throws away all flags and builds them anew from the table and the saved state of the active
// track. It also closes an open step, which lets scroll views move again.
void ZR_TutorialManager::initData()
{
    m_pDataArray->removeAllObjects();
    setIsOpen(false);
    m_bIsNeedOpen = true;

    for (unsigned int i = 0; i < m_pTempleteArray->count(); ++i)
    {
        ZR_TutorialTemplete* row = static_cast<ZR_TutorialTemplete*>(m_pTempleteArray->objectAtIndex(i));
        ZR_TutorialData* data = new ZR_TutorialData();
        data->setTypeID(row->getTypeID());
        m_pDataArray->addObject(data);
        data->release();
    }

    // This is a reference, so the change made below for the second track is written to m_StatusID.
    unsigned short& state = m_StatusID[m_TutorialTpye];
    if (m_TutorialTpye == kTutorialTrackMain)
    {
        // On the main track only a finished state passes any steps; a state in the middle leaves
        // them all open.
        if (state >= kTutorialMainFinished)
            setPassedRange(0, kTutorialMainFinished - 1);
    }
    else
    {
        // A state of 0 lies outside both ranges that canTriggerByTagID accepts for this track, so
        // it is moved to the start. The change stays local and is not sent.
        if (state == 0)
            state = kTutorialSecondStart;
        if (state >= kTutorialSecondHalf)
            setPassedRange(kTutorialSecondStart, kTutorialSecondHalf - 1);
    }
}

// Not a mere query: on success canTriggerByTypeID has already made the step current. Several steps
// may share a tag, so the search goes on after a match that cannot start.
bool ZR_TutorialManager::canTriggerByTagID(int tag)
{
    const unsigned short state = m_StatusID[m_TutorialTpye];
    for (unsigned int i = 0; i < m_pTempleteArray->count(); ++i)
    {
        ZR_TutorialTemplete* row = static_cast<ZR_TutorialTemplete*>(m_pTempleteArray->objectAtIndex(i));
        if (row->getTagID() != tag)
            continue;
        const int id = row->getTypeID();
        bool running = false;
        if (m_TutorialTpye == kTutorialTrackSecond)
        {
            // State and step must lie in the same half. The first half runs from the start up to
            // and including kTutorialSecondHalf; the second lies strictly between that and the
            // finished mark.
            running = (state >= kTutorialSecondStart && state <= kTutorialSecondHalf
                       && id >= kTutorialSecondStart && id <= kTutorialSecondHalf)
                   || (state > kTutorialSecondHalf && state < kTutorialSecondFinished
                       && id > kTutorialSecondHalf && id < kTutorialSecondFinished);
        }
        else
        {
            running = state < kTutorialMainFinished && id < kTutorialMainFinished;
        }
        if (running && canTriggerByTypeID(id))
            return true;
    }
    return false;
}

// A step can start when no other is open, it is not passed itself and the step before it is.
// Success records it as the current step; every refusal leaves the state unchanged.
bool ZR_TutorialManager::canTriggerByTypeID(int id)
{
    if (m_bIsOpen)
        return false;
    if (isPassed(id))
        return false;
    ZR_TutorialTemplete* row = getTempleteByID(id);
    if (!row || !isPassed(row->getPrevTypeID()))
        return false;
    if (m_TutorialTpye == kTutorialTrackSecond)
    {
        const unsigned short state = m_StatusID[kTutorialTrackSecond];
        // Below the half mark only first-half ids are let through, above it only those from the
        // mark on. At exactly the mark neither test applies.
        if (state < kTutorialSecondHalf && (id < kTutorialSecondStart || id >= kTutorialSecondHalf))
            return false;
        if (state > kTutorialSecondHalf && (id < kTutorialSecondHalf || id >= kTutorialSecondFinished))
            return false;
    }
    // getTutorialNodeTag and triggerComplete work on this id, so it has to be set before the step
    // is shown or completed.
    m_CurTypeID[m_TutorialTpye] = id;
    // Step 50 and kTutorialSecondHalfStep turn the flag off; each other step turns it on.
    m_bIsNeedOpen = !(id == 50 || id == kTutorialSecondHalfStep);
    return true;
}

void ZR_TutorialManager::triggerComplete(bool noSave)
{
    const unsigned char track = m_TutorialTpye;
    const int step = m_CurTypeID[track];
    ZR_TutorialData* data = findData(step);
    // After an ordinary completion the current step is 0, so a repeated call ends here unless the
    // table has a step 0.
    if (!data)
        return;
    data->setIsPassed(true);
    // The saved state is the id of the last completed step. noSave holds back only this request;
    // the mark for the end of a section further down is sent regardless.
    m_StatusID[track] = (unsigned short)step;
    if (!noSave)
        cs_role_set_guide_state((unsigned short)step);

    setIsOpen(false);
    // The row is looked up by its id because getTutorialNodeTag gives -1 once the step is closed.
    ZR_TutorialTemplete* row = getTempleteByID(step);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (row && scene)
    {
        // getChildByTag looks at direct children only, so the step's node is found just when it
        // hangs on the scene itself.
        CCNode* shown = scene->getChildByTag(row->getTagID());
        if (shown)
            shown->removeFromParentAndCleanup(true);
    }
    m_CurTypeID[track] = 0;

    // Stays 0 unless the step was the last of its section. Otherwise the state moves from the
    // step's id to the mark that closes the section.
    unsigned short end = 0;
    if (track == kTutorialTrackMain && step == kTutorialMainLastStep)
        end = kTutorialMainFinished;
    else if (track == kTutorialTrackSecond && step == kTutorialSecondHalfStep)
        end = kTutorialSecondHalf;
    else if (track == kTutorialTrackSecond && step == kTutorialSecondLastStep)
        end = kTutorialSecondFinished;
    if (end)
    {
        m_StatusID[track] = end;
        m_CurTypeID[track] = end;
        cs_role_set_guide_state(end);
        // Must follow the new state, since the flags are rebuilt from it: after
        // kTutorialSecondHalfStep the whole first half counts as passed.
        initData();
    }
}

void ZR_TutorialManager::skipTutorial()
{
    const unsigned char track = m_TutorialTpye;
    unsigned short state = 0;
    if (track == kTutorialTrackSecond)
    {
        // The current step decides how far the skip goes: below the half mark it ends at that
        // mark, otherwise at the finished one. With no current step the id is 0, so the half mark
        // is taken.
        state = m_CurTypeID[track] < kTutorialSecondHalf ? kTutorialSecondHalf : kTutorialSecondFinished;
        // Covers both halves even when just the first is skipped, so the steps of the second stay
        // passed until initData rebuilds the flags.
        setPassedRange(kTutorialSecondStart, kTutorialSecondFinished - 1);
    }
    else
    {
        state = kTutorialMainFinished;
        setPassedRange(1, kTutorialMainFinished - 1);
    }
    m_StatusID[track] = state;
    m_CurTypeID[track] = state;
    cs_role_set_guide_state(state);
    setIsOpen(false);
    m_bIsNeedOpen = false;
}

// Sends one request per track. Each accepted reply makes its own track the active one, so if the
// replies come in the order asked, track 0 is active in the end.
void ZR_TutorialManager::cs_role_get_all_guide_state()
{
    const unsigned char tracks[] = {1, 0};
    for (unsigned char track : tracks)
    {
        SocketRequest* request = new SocketRequest();
        SerBuffer* data = request->getRequestData();
        data->WriteBegin();
        data->WriteUINT8(0);
        data->WriteUINT16(kGuideStateRequest);
        data->WriteUINT8(track);
        data->WriteEnd();
        // The request is tagged with the id of the reply that answers it.
        request->setTag(kGuideStateReply);
        SocketClient::getInstance()->Send(request);
        request->release();
    }
}

void ZR_TutorialManager::sc_role_get_guide_state(SerBuffer* buffer)
{
    unsigned short state = 0;
    unsigned char result = 0;
    unsigned char track = 0;
    // All three values are read before anything is stored, so a cut reply leaves both tracks as
    // they were.
    if (!buffer->ReadUINT16(&state) || !buffer->ReadUINT8(&result) || !buffer->ReadUINT8(&track))
    {
        zr_logCutReply(kGuideStateReply);
        return;
    }
    if (result != 1 || !isTrack(track))
        return;
    m_StatusID[track] = state;
    // Has to be set before the state is sent back or the flags are rebuilt:
    // cs_role_set_guide_state writes this track into its request, and initData reads it.
    m_TutorialTpye = track;
    // A tutorial begun before is not taken up again, nor one of a role past its level.
    if (ZR_RoleData::getInstance()->getLevel() > kTutorialMaxRoleLevel || state != 0)
    {
        const unsigned short closed = track == kTutorialTrackMain ? kTutorialMainFinished : kTutorialSecondFinished;
        // Only a state of 0 within the level limit leaves the tutorial to run. Any other state is
        // replaced by the finished mark and saved, except when it is that mark already, which
        // spares a request.
        if (state != closed)
        {
            m_StatusID[track] = closed;
            cs_role_set_guide_state(closed);
        }
    }
    initData();
}

// The track is not a parameter but the active one, so m_TutorialTpye must already be the track
// that the state belongs to.
void ZR_TutorialManager::cs_role_set_guide_state(unsigned short state)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kSaveStateRequest);
    data->WriteUINT16(state);
    data->WriteUINT8(m_TutorialTpye);
    data->WriteEnd();
    request->setTag(kSaveStateReply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

// A reply without a readable body gives a null buffer and is dropped, as is any id other than the
// two registered ones.
void ZR_TutorialManager::onServerMsgRecv(cocos2d::CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (buffer && id == kGuideStateReply)
        sc_role_get_guide_state(buffer);
    else if (buffer && id == kSaveStateReply)
        sc_role_set_guide_state(buffer);
}

void ZR_TutorialManager::sc_role_set_guide_state(SerBuffer* buffer)
{
    // Whether the save was taken; a refused one is not tried again.
    unsigned char result = 0;
    buffer->ReadUINT8(&result);
}
