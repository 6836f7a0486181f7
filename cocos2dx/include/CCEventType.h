#ifndef __CCEVENT_TYPE_H__
#define __CCEVENT_TYPE_H__

// Posted through CCNotificationCenter when the application changes state.
#define EVENT_COME_TO_FOREGROUND "event_come_to_foreground"
#define EVENT_COME_TO_BACKGROUND "event_come_to_background"

#endif
