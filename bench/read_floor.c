/* The floor of listing a folder: for every file of a folder tree, open it,
 * read the ID3v2 header and the tag it declares, 4 bytes of the first frame
 * behind the tag and the last 128 bytes, and close it. Nothing is parsed or
 * printed; it prints the number of files read.
 *   read_floor FOLDER */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char buffer[1 << 20];
static long files;

static void read_file(const char *path)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        unsigned char head[10];
        long tag_end = 0;
        if (pread(fd, head, 10, 0) == 10 && memcmp(head, "ID3", 3) == 0) {
            const long size = (long)(head[6] & 0x7f) << 21 | (head[7] & 0x7f) << 14 | (head[8] & 0x7f) << 7 | (head[9] & 0x7f);
            const long n = size < (long)sizeof buffer ? size : (long)sizeof buffer;
            if (pread(fd, buffer, (size_t)n, 10) < 0)
                perror(path);
            tag_end = 10 + size;
        }
        if (pread(fd, head, 4, tag_end) < 0)
            perror(path);
        if (st.st_size >= 128 && pread(fd, buffer, 128, st.st_size - 128) < 0)
            perror(path);
    }
    close(fd);
    ++files;
}

static void walk(const char *folder)
{
    DIR *dir = opendir(folder);
    if (!dir)
        return;
    char path[4096];
    for (struct dirent *entry; (entry = readdir(dir));) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        snprintf(path, sizeof path, "%s/%s", folder, entry->d_name);
        if (entry->d_type == DT_DIR)
            walk(path);
        else
            read_file(path);
    }
    closedir(dir);
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: read_floor FOLDER\n");
        return 2;
    }
    walk(argv[1]);
    printf("%ld\n", files);
    return 0;
}
