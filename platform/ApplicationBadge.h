#ifndef __ZR_APPLICATION_BADGE_H__
#define __ZR_APPLICATION_BADGE_H__

// The number on the application's icon (kept, not shown on this desktop).
class ApplicationBadge
{
public:
    static int get();
    static void set(int number);
};

#endif
