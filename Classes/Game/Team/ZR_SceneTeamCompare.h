#ifndef __ZR_SCENETEAMCOMPARE_H__
#define __ZR_SCENETEAMCOMPARE_H__

#include "layers_scenes_transitions_nodes/CCScene.h"

class ZR_DataTeamCompare;

// The scene comparing another role's team with the role's own. It retains
// the records it is given.
class ZR_SceneTeamCompare : public cocos2d::CCScene
{
public:
    ZR_SceneTeamCompare();
    virtual ~ZR_SceneTeamCompare();

    // The other role's team beside the role's own lineup.
    static cocos2d::CCScene* scene(ZR_DataTeamCompare* other);
    // Two records: the viewed fighter's and the role's own side.
    static cocos2d::CCScene* scene(ZR_DataTeamCompare* other, ZR_DataTeamCompare* own);

    ZR_DataTeamCompare* getOtherData() { return m_pOther; }
    // Null for the one-record scene.
    ZR_DataTeamCompare* getOwnData() { return m_pOwn; }

private:
    bool initWithData(ZR_DataTeamCompare* other, ZR_DataTeamCompare* own);

    ZR_DataTeamCompare* m_pOther;
    ZR_DataTeamCompare* m_pOwn;
};

#endif
