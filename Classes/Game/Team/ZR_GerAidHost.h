#ifndef __ZR_GERAIDHOST_H__
#define __ZR_GERAIDHOST_H__

// What a lineup slot icon asks of the screen it sits in. The equipment page,
// the lineup screen, the team command window and the compare pages derive
// from it; a tapped icon walks up its parents to the nearest host of the kind
// its type needs.
class ZR_GerAidHost
{
public:
    enum Kind
    {
        kEquipmentPage = 1,  // moveToIndex; opens the roster list for a free place
        kLineupScreen = 2,   // opens the roster list for a free aid slot
        kCommandWindow = 3,  // enterGerEquip
        kComparePages = 4    // moveToIndex
    };

    virtual ~ZR_GerAidHost() {}
    virtual int getGerAidHostKind() = 0;
    // Shows the head (and page) of that index.
    virtual void moveToIndex(unsigned char index) { (void)index; }
    // Opens the equipment page on ZR_TeamData's now-general.
    virtual void enterGerEquip() {}
};

#endif
