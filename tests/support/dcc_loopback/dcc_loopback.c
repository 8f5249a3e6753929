/* A data-centre library for tests: the five functions over one TCP connection to a fake
   data centre. It talks only to loopback addresses (127.0.0.0/8). On the wire every
   message is one record; a login is a record of type DCC_LOOPBACK_AUTH whose payload holds
   the account and the password, answered by DCC_LOOPBACK_AUTH_REPLY with 0 (accepted). */
#include "uDataCentreAbi.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#define DCC_LOOPBACK_AUTH 0xA0
#define DCC_LOOPBACK_AUTH_REPLY 0xA1
#define MAX_HANDLES 64
#define RECEIVE_WAIT_MS 20

/* A handle is the slot's index plus 1, which leaves 0 free to mean failure in dcc_init. An entry
   of g_fds counts only while its g_used flag is set, and both are accessed under g_lock. */
static int g_fds[MAX_HANDLES];
static int g_used[MAX_HANDLES];
static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;

/* Gives -1 for a handle that is out of range or not in use. The lock covers only the lookup, so a
   blocking call on one connection does not hold up the others. */
static int fd_of(int handle)
{
    int fd = -1;
    pthread_mutex_lock(&g_lock);
    if (handle >= 1 && handle <= MAX_HANDLES && g_used[handle - 1])
        fd = g_fds[handle - 1];
    pthread_mutex_unlock(&g_lock);
    return fd;
}

static int write_all(int fd, const unsigned char *data, size_t size)
{
    while (size > 0) {
        /* MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
           SIGPIPE could end the whole process. */
        ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        data += n;
        size -= (size_t)n;
    }
    return 0;
}

static int read_all(int fd, unsigned char *data, size_t size)
{
    while (size > 0) {
        ssize_t n = recv(fd, data, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        /* A 0 from recv means the other end closed before the record was complete, which is as
           much a failure as an error. */
        if (n <= 0)
            return -1;
        data += n;
        size -= (size_t)n;
    }
    return 0;
}

int dcc_init(int mode, int reserved, const char *server, int port, int flags)
{
    struct sockaddr_in addr;
    int fd, i, handle = 0;
    (void)mode;
    (void)reserved;
    (void)flags;
    memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    addr.sin_port = htons((unsigned short)port);
    if (!server || inet_pton(AF_INET, server, &addr.sin_addr) != 1 || (ntohl(addr.sin_addr.s_addr) >> 24) != 127)
        return 0;
    fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    if (connect(fd, (struct sockaddr *)&addr, sizeof addr) != 0) {
        close(fd);
        return 0;
    }
    pthread_mutex_lock(&g_lock);
    for (i = 0; i < MAX_HANDLES; ++i)
        if (!g_used[i]) {
            g_used[i] = 1;
            g_fds[i] = fd;
            handle = i + 1;
            break;
        }
    pthread_mutex_unlock(&g_lock);
    /* With all slots taken the handle is still 0, and the new socket is closed so that it does not
       leak. */
    if (!handle)
        close(fd);
    return handle;
}

void dcc_close(int handle)
{
    int fd = -1;
    pthread_mutex_lock(&g_lock);
    if (handle >= 1 && handle <= MAX_HANDLES && g_used[handle - 1]) {
        fd = g_fds[handle - 1];
        /* Freed under the lock, so closing the same handle twice in a row finds no descriptor the
           second time. */
        g_used[handle - 1] = 0;
    }
    pthread_mutex_unlock(&g_lock);
    if (fd >= 0) {
        shutdown(fd, SHUT_RDWR);
        close(fd);
    }
}

int dcc_msg_send(int handle, unsigned char *record)
{
    int fd = fd_of(handle);
    if (fd < 0 || !record)
        return -1;
    return write_all(fd, record, DCC_RECORD_SIZE) == 0 ? 1 : -1;
}

/* Returns 1 for a record, 0 when nothing came in time and -1 on failure. The wait limits only the
   arrival of the first bytes; after that read_all blocks until the record is whole. */
int dcc_msg_receive(int handle, unsigned char *record)
{
    struct pollfd pfd;
    int fd = fd_of(handle), rc;
    if (fd < 0 || !record)
        return -1;
    pfd.fd = fd;
    pfd.events = POLLIN;
    pfd.revents = 0;
    rc = poll(&pfd, 1, RECEIVE_WAIT_MS);
    if (rc == 0)
        return 0;
    if (rc < 0)
        return errno == EINTR ? 0 : -1;
    return read_all(fd, record, DCC_RECORD_SIZE) == 0 ? 1 : -1;
}

int dcc_msg_send_auth(int handle, const char *account, const char *password)
{
    unsigned char record[DCC_RECORD_SIZE];
    size_t a, p;
    int fd = fd_of(handle);
    if (fd < 0 || !account || !password)
        return -1;
    a = strlen(account);
    p = strlen(password);
    /* The 2 counts the zeros that end both strings: 3 and 4 characters need 9 bytes. The zeros
       themselves come from the memset below. */
    if (a + p + 2 > DCC_PAYLOAD_SIZE)
        return -1;
    memset(record, 0, sizeof record);
    record[DCC_TYPE_OFFSET] = DCC_LOOPBACK_AUTH;
    memcpy(record + DCC_PAYLOAD_OFFSET, account, a);
    memcpy(record + DCC_PAYLOAD_OFFSET + a + 1, password, p);
    /* The next record to arrive is taken as the reply, overwriting the request, and this wait has
       no time limit. Log in before exchanging data, or a pending data record is consumed here and
       the login fails. */
    if (write_all(fd, record, sizeof record) != 0 || read_all(fd, record, sizeof record) != 0)
        return -1;
    if (record[DCC_TYPE_OFFSET] != DCC_LOOPBACK_AUTH_REPLY)
        return -1;
    return record[DCC_PAYLOAD_OFFSET];
}
