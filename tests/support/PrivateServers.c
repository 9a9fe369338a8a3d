/* Runs a test program that starts servers of its own (a JACK server with its
 * clients, an X server) so that another test run on the same machine at the
 * same moment, from another build tree or checkout, never meets them:
 *
 *   druve_private_servers PROGRAM [ARGUMENT...]
 *
 * A JACK server and its clients keep everything they share in /dev/shm: the
 * registry of servers (eight at most for the whole machine), the server's
 * sockets and segments, and each client's notification socket, which is
 * named after the client and the user but not after the server, so that two
 * clients of one name on two servers break each other's opens. The registry
 * is guarded by a System V semaphore of a fixed key. The program therefore
 * runs in a mount namespace of its own with an empty tmpfs on /dev/shm, and
 * in an IPC namespace of its own; everything it starts inherits both. /tmp
 * and the network stay shared: X servers pick a free display number there
 * as usual.
 *
 * The namespaces are made directly where the process may (root, or
 * CAP_SYS_ADMIN), else inside a user namespace that maps the user to
 * itself, so that user ids, and the names JACK makes of them, stay as they
 * are. Where neither is allowed, the program runs under a lock held for its
 * whole life (it and every process it starts hold it), on a file in the
 * machine's /dev/shm, where the servers meet: no two such programs ever run
 * at once, whichever tree they come from. DRUVE_SERVERS_LOCK, when set,
 * names the lock file and chooses the lock over the namespaces (for tests of
 * this program).
 *
 * Namespaces can only be entered by a process with one thread, so this runs
 * before the test program starts any; it is built without the sanitizers,
 * whose run-time may start threads of its own. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

static const char kDefaultLock[] = "/dev/shm/druve-test-servers.lock";

/* Writes text to a file of /proc/self; 0 on success. */
static int WriteProcFile(const char* name, const char* text) {
    const int fd = open(name, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const ssize_t length = (ssize_t)strlen(text);
    const int ok = write(fd, text, (size_t)length) == length;
    close(fd);
    return ok ? 0 : -1;
}

/* Enters a user namespace in which the user and the group map to themselves
 * and a mount and IPC namespace owned by it; 0 on success. */
static int EnterUserNamespaces(void) {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWIPC) != 0)
        return -1;
    char map[64];
    snprintf(map, sizeof map, "%u %u 1\n", (unsigned)uid, (unsigned)uid);
    if (WriteProcFile("/proc/self/uid_map", map) != 0)
        return -1;
    if (WriteProcFile("/proc/self/setgroups", "deny\n") != 0)
        return -1;
    snprintf(map, sizeof map, "%u %u 1\n", (unsigned)gid, (unsigned)gid);
    return WriteProcFile("/proc/self/gid_map", map);
}

/* A /dev/shm of this process's own, in namespaces of its own; 0 on success,
 * else the reason in *why. */
static int PrivateShm(const char** why) {
    if (unshare(CLONE_NEWNS | CLONE_NEWIPC) != 0 && EnterUserNamespaces() != 0) {
        *why = "no mount namespace can be made here (neither as this user nor in a user "
               "namespace)";
        return -1;
    }
    /* Nothing mounted here may show in the namespace this came from. */
    if (mount(NULL, "/", NULL, MS_REC | MS_PRIVATE, NULL) != 0) {
        *why = "the mounts of the new namespace cannot be made private";
        return -1;
    }
    if (mount("druve-test-shm", "/dev/shm", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0) {
        *why = "no tmpfs can be mounted on /dev/shm";
        return -1;
    }
    return 0;
}

/* Opens the lock file, making it readable by every user when it is not
 * there yet. It is opened for reading only (flock needs no more), without
 * following a link, without waiting for a FIFO, and only when it is a
 * regular file; -1 otherwise. In a sticky folder another user's file can be
 * opened but not created over, so an existing one is opened without O_CREAT. */
static int OpenLock(const char* path) {
    const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = open(path, flags);
    if (fd < 0 && errno == ENOENT) {
        fd = open(path, flags | O_CREAT | O_EXCL, 0644);
        if (fd < 0 && errno == EEXIST)
            fd = open(path, flags);
        if (fd >= 0)
            fchmod(fd, 0644);
    }
    struct stat st;
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        close(fd);
        fd = -1;
    }
    return fd;
}

/* Takes the machine-wide lock, waiting for whoever holds it; the descriptor
 * is left open across exec, so the program and what it starts hold it. */
static int TakeLock(const char* path) {
    const int fd = OpenLock(path);
    if (fd < 0) {
        fprintf(stderr, "druve_private_servers: %s cannot serve as a lock (%s)\n", path,
                errno ? strerror(errno) : "not a regular file");
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        fprintf(stderr,
                "druve_private_servers: another test with servers of its own runs on "
                "this machine; waiting for it to end (%s)\n",
                path);
        while (flock(fd, LOCK_EX) != 0)
            if (errno != EINTR) {
                fprintf(stderr, "druve_private_servers: %s cannot be locked (%s)\n", path,
                        strerror(errno));
                return -1;
            }
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const char* lock = getenv("DRUVE_SERVERS_LOCK");
    const char* why = NULL;
    if (lock && *lock) {
        if (TakeLock(lock) != 0)
            return 2;
    } else if (PrivateShm(&why) != 0) {
        fprintf(stderr,
                "druve_private_servers: %s (%s); the test runs under the machine-wide lock "
                "%s instead\n",
                why, strerror(errno), kDefaultLock);
        if (TakeLock(kDefaultLock) != 0)
            return 2;
    }
    execvp(argv[1], argv + 1);
    fprintf(stderr, "druve_private_servers: %s cannot be run (%s)\n", argv[1], strerror(errno));
    return 127;
}
