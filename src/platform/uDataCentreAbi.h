/* The C interface of the GPRS data-centre library, shared by its loader and by the
   loopback implementation the tests use. Every message is one record of
   DCC_RECORD_SIZE bytes:
     0   32  terminal id, one byte per character, zero-filled
     32  1   type: 0 data, 4 status
     33  1   0
     34  2   payload length, little-endian
     36  1492 payload: a card frame (data) or a status byte (status) */
#ifndef PAVIX_DATA_CENTRE_ABI_H
#define PAVIX_DATA_CENTRE_ABI_H

#define DCC_RECORD_SIZE 1528
#define DCC_ID_SIZE 32
#define DCC_TYPE_OFFSET 32
#define DCC_LENGTH_OFFSET 34
#define DCC_PAYLOAD_OFFSET 36
#define DCC_PAYLOAD_SIZE 1492
#define DCC_TYPE_DATA 0
#define DCC_TYPE_STATUS 4

#ifdef __cplusplus
extern "C" {
#endif

/* > 0 a connection handle, <= 0 no connection. */
typedef int (*dcc_init_fn)(int mode, int reserved, const char *server, int port, int flags);
typedef void (*dcc_close_fn)(int handle);
/* > 0 sent, 0 not now, < 0 connection broken. */
typedef int (*dcc_msg_send_fn)(int handle, unsigned char *record);
/* > 0 a record was stored, 0 none, < 0 connection broken. Returns within a short time
   when nothing arrives, and at once after dcc_close. */
typedef int (*dcc_msg_receive_fn)(int handle, unsigned char *record);
/* 0 accepted, any other value rejected. */
typedef int (*dcc_msg_send_auth_fn)(int handle, const char *account, const char *password);

#ifdef __cplusplus
}
#endif

#endif
