#ifndef __ZR_REPLY_HEAD_H__
#define __ZR_REPLY_HEAD_H__

class SerBuffer;

// Takes the SocketResponse handed to an onServerMsgRecv callback, rewinds its buffer, skips the count
// and flag of the head and reads the message id into *id. Returns the buffer positioned at the
// payload, or null when there is no response, no buffer or the head is cut short.
SerBuffer* zr_replyBody(void* data, unsigned short* id);
// The same for a reply's buffer itself, as a decoder of a whole frame is handed it.
SerBuffer* zr_replyBodyOf(SerBuffer* buffer, unsigned short* id);

// Logs that reply `id` ended before its last field; a decoder calls it once per
// reply, where it stops reading.
void zr_logCutReply(unsigned short id);

#endif
