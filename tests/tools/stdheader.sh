#!/usr/bin/env bash
# probe stdheader: the built-in headers print as the include handler would see them.
set -u
probe="$1"
fail=0
check() {  # check HEADER PATTERN: the output of HEADER has a line that is exactly PATTERN
    if ! "$probe" stdheader "$1" | grep -qxF -- "$2"; then
        echo "FAIL: $1 lacks line: $2"; fail=1
    fi
}
check errno.h 'macro 1 #define EPERM 1'
check errno.h 'macro 38 #define EILSEQ 42'
check errno.h 'variable int errno'
check stddef.h 'macro 1 #define offsetof(s,m) (size_t)&(((s *)0)->m)'
check stdio.h 'typedef 1 struct _iobuf FILE'
check stdio.h 'typedef 6 long fpos_t'
check stdio.h '  member char* _tmpfname'
check setjmp.h 'typedef 6 int jmp_buf[16]'
check stdint.h 'macro 55 #define INT64_C(val) val##ULL'
check inttypes.h 'macro 4 #define PRId64 "I64d"'
check inttypes.h 'typedef 6 struct QK_SYS_IN_STRUCT_1 imaxdiv_t'
check sys/socket.h 'macro 33 #define AF_INET PF_INET'
check sys/socket.h 'enum QK_SYS_SOCKET_ENUM_3'
check sys/socket.h '  SO_TYPE = 4104'
check sys/socket.h '  member struct iovec* msg_iov'
check netinet/in.h '  member char ip_opts[40]'
check io.h '  member wchar_t name[260]'
check sys/stat.h 'macro 29 #define _S_IRWXU (_S_IREAD | _S_IWRITE | _S_IEXEC)'

# pthread.h prints what sys/types.h prints, apart from the header line.
if ! diff <("$probe" stdheader pthread.h | tail -n +2) <("$probe" stdheader sys/types.h | tail -n +2) >/dev/null; then
    echo "FAIL: pthread.h differs from sys/types.h"; fail=1
fi
# assert.h adds nothing: only the header line.
if [ "$("$probe" stdheader assert.h | wc -l)" -ne 1 ]; then echo "FAIL: assert.h adds something"; fail=1; fi
# Unknown names and bad usage are refused.
"$probe" stdheader STDIO.H >/dev/null 2>&1; [ $? -eq 2 ] || { echo "FAIL: STDIO.H accepted"; fail=1; }
"$probe" stdheader >/dev/null 2>&1; [ $? -eq 2 ] || { echo "FAIL: missing NAME accepted"; fail=1; }
exit $fail
