/* The environment: PATH in host form, COMSPEC with a host fallback. */
#define _GNU_SOURCE
#include "dos_path.h"
#include "dos_system.h"

#include <ctype.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

const char* dos_comspec(void) {
  const char* v = getenv("COMSPEC");
  /* An empty variable counts as unset, so the result is never an empty string. */
  if (v && *v) return v;
  v = getenv("SHELL");
  if (v && *v) return v;
  return "/bin/sh";
}

const char* dos_getenv(const char* name) {
  /* Only COMSPEC is matched without regard to case; other names go to getenv exactly as written. */
  if (name && strcasecmp(name, "COMSPEC") == 0) return dos_comspec();
  return name ? getenv(name) : NULL;
}

/* The entry ends at len, often at a semicolon and not at a zero, so the length is checked before
   each character is read. C:\Bin is DOS form, C:Bin is not. */
static int isDosForm(const char* s, size_t len) {
  if (len >= 1 && s[0] == '\\') return 1;
  return len >= 3 && isalpha((unsigned char)s[0]) && s[1] == ':' && s[2] == '\\';
}

/* Builds the host value of a PATH whose leading entries are in DOS form. Returns malloc'd. */
static char* hostPathValue(const char* value) {
  size_t cap = strlen(value) + 1;
  const char* p = value;
  char* out;
  size_t used = 0;
  /* Count the DOS entries first to size the result. */
  for (const char* q = value;;) {
    const char* semi = strchr(q, ';');
    size_t len = semi ? (size_t)(semi - q) : strlen(q);
    /* The first entry not in DOS form ends the count; from there on the value is already host
       text. */
    if (!isDosForm(q, len)) break;
    /* Each mapped entry may grow to a full host path plus the colon that joins it. */
    cap += PATH_MAX + 1;
    if (!semi) break;
    q = semi + 1;
  }
  out = malloc(cap);
  if (!out) return NULL;
  out[0] = '\0';
  for (;;) {
    const char* semi = strchr(p, ';');
    size_t len = semi ? (size_t)(semi - p) : strlen(p);
    char dos[PATH_MAX], host[PATH_MAX];
    /* Leaving the loop here keeps p on this entry, so it and everything after it are copied
       unchanged below. */
    if (!isDosForm(p, len) || len >= sizeof dos) break;
    memcpy(dos, p, len);
    dos[len] = '\0';
    if (dos_map_path(dos, host, sizeof host) != 0) break;
    if (used) out[used++] = ':';
    strcpy(out + used, host);
    used += strlen(host);
    p = semi ? semi + 1 : p + len;
    if (!semi) break;
  }
  /* When nothing follows the last semicolon, no colon is added, so the result gains no empty
     entry. */
  if (*p) {
    if (used) out[used++] = ':';
    strcpy(out + used, p);
  }
  return out;
}

int dos_putenv(char* entry) {
  if (!entry || !strchr(entry, '=') || entry[0] == '=') return -1;
  /* The name matches in any case but is stored as PATH, so Path=\Quib changes the variable the
     program search reads. */
  if (strncasecmp(entry, "PATH=", 5) == 0) {
    char* value = hostPathValue(entry + 5);
    int rc;
    if (!value) return -1;
    rc = setenv("PATH", value, 1);
    free(value);
    return rc;
  }
  /* The string becomes part of the environment, so the caller must not free or reuse it
     afterwards. */
  return putenv(entry);
}

int dos_setenv_path_prefix(const char* dosPrefix) {
  const char* old = getenv("PATH");
  size_t n;
  char* entry;
  int rc;
  if (!old) old = "";
  if (!dosPrefix) dosPrefix = "";
  /* 5 is for PATH= and 1 for the terminator. Nothing is put between prefix and old value, so the
     prefix must bring its own closing semicolon. */
  n = 5 + strlen(dosPrefix) + strlen(old) + 1;
  entry = malloc(n);
  if (!entry) return -1;
  strcpy(entry, "PATH=");
  strcat(entry, dosPrefix);
  strcat(entry, old);
  rc = dos_putenv(entry);
  free(entry); /* a PATH entry is copied by setenv */
  return rc;
}
