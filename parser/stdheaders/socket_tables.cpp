// Contents of the socket headers, the only built-in headers with enums.
#include "parser/stdheaders/std_header_tables.h"

namespace stdheaders {
namespace {

// The protocol families, then the address families that name them; three of
// the latter carry the pseudo_AF_ prefix and have no AF_ name.
constexpr MacroRow kSysSocketMacros[] = {
    {"PF_UNSPEC", nullptr, "0"},
    {"PF_LOCAL", nullptr, "1"},
    {"PF_UNIX", nullptr, "1"},
    {"PF_INET", nullptr, "2"},
    {"PF_IMPLINK", nullptr, "3"},
    {"PF_PUP", nullptr, "4"},
    {"PF_CHAOS", nullptr, "5"},
    {"PF_NS", nullptr, "6"},
    {"PF_ISO", nullptr, "7"},
    {"PF_OSI", nullptr, "7"},
    {"PF_ECMA", nullptr, "8"},
    {"PF_DATAKIT", nullptr, "9"},
    {"PF_CCITT", nullptr, "10"},
    {"PF_SNA", nullptr, "11"},
    {"PF_DECnet", nullptr, "12"},
    {"PF_DLI", nullptr, "13"},
    {"PF_LAT", nullptr, "14"},
    {"PF_HYLINK", nullptr, "15"},
    {"PF_APPLETALK", nullptr, "16"},
    {"PF_ROUTE", nullptr, "17"},
    {"PF_LINK", nullptr, "18"},
    {"PF_XTP", nullptr, "19"},
    {"PF_COIP", nullptr, "20"},
    {"PF_CNT", nullptr, "21"},
    {"PF_RTIP", nullptr, "22"},
    {"PF_IPX", nullptr, "23"},
    {"PF_SIP", nullptr, "24"},
    {"PF_PIP", nullptr, "25"},
    {"PF_MAX", nullptr, "26"},
    {"AF_UNSPEC", nullptr, "PF_UNSPEC"},
    {"AF_LOCAL", nullptr, "PF_LOCAL"},
    {"AF_UNIX", nullptr, "PF_UNIX"},
    {"AF_INET", nullptr, "PF_INET"},
    {"AF_IMPLINK", nullptr, "PF_IMPLINK"},
    {"AF_PUP", nullptr, "PF_PUP"},
    {"AF_CHAOS", nullptr, "PF_CHAOS"},
    {"AF_NS", nullptr, "PF_NS"},
    {"AF_ISO", nullptr, "PF_ISO"},
    {"AF_OSI", nullptr, "PF_OSI"},
    {"AF_ECMA", nullptr, "PF_ECMA"},
    {"AF_DATAKIT", nullptr, "PF_DATAKIT"},
    {"AF_CCITT", nullptr, "PF_CCITT"},
    {"AF_SNA", nullptr, "PF_SNA"},
    {"AF_DECnet", nullptr, "PF_DECnet"},
    {"AF_DLI", nullptr, "PF_DLI"},
    {"AF_LAT", nullptr, "PF_LAT"},
    {"AF_HYLINK", nullptr, "PF_HYLINK"},
    {"AF_APPLETALK", nullptr, "PF_APPLETALK"},
    {"AF_ROUTE", nullptr, "PF_ROUTE"},
    {"AF_LINK", nullptr, "PF_LINK"},
    {"pseudo_AF_XTP", nullptr, "PF_XTP"},
    {"AF_COIP", nullptr, "PF_COIP"},
    {"AF_CNT", nullptr, "PF_CNT"},
    {"pseudo_AF_RTIP", nullptr, "PF_RTIP"},
    {"AF_IPX", nullptr, "PF_IPX"},
    {"AF_SIP", nullptr, "PF_SIP"},
    {"pseudo_AF_PIP", nullptr, "PF_PIP"},
    {"AF_MAX", nullptr, "PF_MAX"},
    {"__SOCKADDR_ARG", nullptr, "struct sockaddr *"},
    {"SOL_SOCKET", nullptr, "0xffff"},
};

// The types are consecutive numbers, one to a socket, and must not be combined: 1 | 2 would give
// 3, which is SOCK_RAW.
constexpr EnumeratorRow kSocketTypeEnumerators[] = {
    {"SOCK_STREAM", 1}, {"SOCK_DGRAM", 2}, {"SOCK_RAW", 3}, {"SOCK_RDM", 4}, {"SOCK_SEQPACKET", 5},
};
// Unlike the socket types, these are single bits meant to be combined: MSG_PEEK | MSG_DONTWAIT is
// 2 + 128 = 130. A new flag needs an unused power of two, the next being 256.
constexpr EnumeratorRow kMessageFlagEnumerators[] = {
    {"MSG_OOB", 1},    {"MSG_PEEK", 2},    {"MSG_DONTROUTE", 4}, {"MSG_EOR", 8},
    {"MSG_TRUNC", 16}, {"MSG_CTRUNC", 32}, {"MSG_WAITALL", 64},  {"MSG_DONTWAIT", 128},
};
// SO_STYLE and SO_TYPE share 0x1008.
constexpr EnumeratorRow kSocketOptionEnumerators[] = {
    {"SO_DEBUG", 1},        {"SO_ACCEPTCONN", 2},  {"SO_REUSEADDR", 4},  {"SO_KEEPALIVE", 8},
    {"SO_DONTROUTE", 16},   {"SO_BROADCAST", 32},  {"SO_USELOOPBACK", 64}, {"SO_LINGER", 128},
    {"SO_OOBINLINE", 256},  {"SO_REUSEPORT", 512}, {"SO_SNDBUF", 4097},  {"SO_RCVBUF", 4098},
    {"SO_SNDLOWAT", 4099},  {"SO_RCVLOWAT", 4100}, {"SO_SNDTIMEO", 4101}, {"SO_RCVTIMEO", 4102},
    {"SO_ERROR", 4103},     {"SO_STYLE", 4104},    {"SO_TYPE", 4104},
};
// A null name marks an enum without a tag, so the last two can be told apart only by their place
// and their enumerators. The name has to stay nullptr, as for the enums of netinet/in.h, and not
// become an invented tag that programs could then refer to.
constexpr EnumRow kSysSocketEnums[] = {
    {"__socket_type", kSocketTypeEnumerators},
    {nullptr, kMessageFlagEnumerators},
    {nullptr, kSocketOptionEnumerators},
};

// The member types size_t, __ptr_t and struct iovec belong to other headers.
constexpr MemberRow kSockaddrMembers[] = {
    {"unsigned short int", "", "sa_family", ""},
    {"char", "", "sa_data", "14"},
};
// The members come in pairs of an address and its length, for the name, the buffers and the access
// rights. msg_iov is a pointer, so struct iovec may stay incomplete where this struct is defined;
// size_t and __ptr_t, in contrast, must be known.
constexpr MemberRow kMsghdrMembers[] = {
    {"__ptr_t", "", "msg_name", ""},       {"size_t", "", "msg_namelen", ""},
    {"struct iovec", "*", "msg_iov", ""},  {"size_t", "", "msg_iovlen", ""},
    {"__ptr_t", "", "msg_accrights", ""},  {"size_t", "", "msg_accrightslen", ""},
};
// This is the value passed with the SO_LINGER option: l_onoff switches lingering on or off, and
// l_linger is the time to wait.
constexpr MemberRow kLingerMembers[] = {{"int", "", "l_onoff", ""}, {"int", "", "l_linger", ""}};
// The names are bare tags, but uses of them spell out the keyword, as __SOCKADDR_ARG does with
// struct sockaddr *. Renaming sockaddr here means changing that macro and the sin_zero dimension
// in kSockaddrInMembers as well.
constexpr StructRow kSysSocketStructs[] = {
    {"sockaddr", kSockaddrMembers},
    {"msghdr", kMsghdrMembers},
    {"linger", kLingerMembers},
};

// No maximum macro follows the IN_CLASSC group; the byte-order macros give
// their argument back unchanged.
constexpr MacroRow kNetinetInMacros[] = {
    {"IMPLINK_IP", nullptr, "155"},
    {"IMPLINK_LOWEXPER", nullptr, "156"},
    {"IMPLINK_HIGHEXPER", nullptr, "158"},
    {"IN_CLASSA", "a", "((((long int) (a)) & 0x80000000) == 0)"},
    {"IN_CLASSA_NET", nullptr, "0xff000000"},
    {"IN_CLASSA_NSHIFT", nullptr, "24"},
    {"IN_CLASSA_HOST", nullptr, "(0xffffffff & ~IN_CLASSA_NET)"},
    {"IN_CLASSA_MAX", nullptr, "128"},
    {"IN_CLASSB", "a", "((((long int) (a)) & 0xc0000000) == 0x80000000)"},
    {"IN_CLASSB_NET", nullptr, "0xffff0000"},
    {"IN_CLASSB_NSHIFT", nullptr, "16"},
    {"IN_CLASSB_HOST", nullptr, "(0xffffffff & ~IN_CLASSB_NET)"},
    {"IN_CLASSB_MAX", nullptr, "65536"},
    {"IN_CLASSC", "a", "((((long int) (a)) & 0xe0000000) == 0xc0000000)"},
    {"IN_CLASSC_NET", nullptr, "0xffffff00"},
    {"IN_CLASSC_NSHIFT", nullptr, "8"},
    {"IN_CLASSC_HOST", nullptr, "(0xffffffff & ~IN_CLASSC_NET)"},
    {"IN_CLASSD", "a", "((((long int) (a)) & 0xf0000000) == 0xe0000000)"},
    {"IN_MULTICAST", "a", "IN_CLASSD(a)"},
    {"IN_EXPERIMENTAL", "a", "((((long int) (a)) & 0xe0000000) == 0xe0000000)"},
    {"IN_BADCLASS", "a", "((((long int) (a)) & 0xf0000000) == 0xf0000000)"},
    {"INADDR_ANY", nullptr, "((unsigned long int) 0x00000000)"},
    {"INADDR_BROADCAST", nullptr, "((unsigned long int) 0xffffffff)"},
    {"INADDR_NONE", nullptr, "0xffffffff"},
    {"IN_LOOPBACKNET", nullptr, "127"},
    {"INADDR_LOOPBACK", nullptr, "0x7f000001"},
    {"IP_OPTIONS", nullptr, "1"},
    {"IP_HDRINCL", nullptr, "2"},
    {"IP_TOS", nullptr, "3"},
    {"IP_TTL", nullptr, "4"},
    {"IP_RECVOPTS", nullptr, "5"},
    {"IP_RECVRETOPTS", nullptr, "6"},
    {"IP_RECVDSTADDR", nullptr, "7"},
    {"IP_RETOPTS", nullptr, "8"},
    {"ntohl", "x", "(x)"},
    {"ntohs", "x", "(x)"},
    {"htonl", "x", "(x)"},
    {"htons", "x", "(x)"},
};

// The protocol field of an IP header is one byte, so IPPROTO_RAW, 255, is the highest value that
// fits. IPPROTO_MAX is one past it and works as an exclusive bound.
constexpr EnumeratorRow kProtocolEnumerators[] = {
    {"IPPROTO_IP", 0},   {"IPPROTO_ICMP", 1}, {"IPPROTO_GGP", 2},  {"IPPROTO_TCP", 6},
    {"IPPROTO_EGP", 8},  {"IPPROTO_PUP", 12}, {"IPPROTO_UDP", 17}, {"IPPROTO_IDP", 22},
    {"IPPROTO_RAW", 255}, {"IPPROTO_MAX", 256},
};
// 512, 513 and 520 each occur twice.
constexpr EnumeratorRow kPortEnumerators[] = {
    {"IPPORT_ECHO", 7},          {"IPPORT_DISCARD", 9},       {"IPPORT_SYSTAT", 11},
    {"IPPORT_DAYTIME", 13},      {"IPPORT_NETSTAT", 15},      {"IPPORT_FTP", 21},
    {"IPPORT_TELNET", 23},       {"IPPORT_SMTP", 25},         {"IPPORT_TIMESERVER", 37},
    {"IPPORT_NAMESERVER", 42},   {"IPPORT_WHOIS", 43},        {"IPPORT_MTP", 57},
    {"IPPORT_TFTP", 69},         {"IPPORT_RJE", 77},          {"IPPORT_FINGER", 79},
    {"IPPORT_TTYLINK", 87},      {"IPPORT_SUPDUP", 95},       {"IPPORT_EXECSERVER", 512},
    {"IPPORT_LOGINSERVER", 513}, {"IPPORT_CMDSERVER", 514},   {"IPPORT_EFSSERVER", 520},
    {"IPPORT_BIFFUDP", 512},     {"IPPORT_WHOSERVER", 513},   {"IPPORT_ROUTESERVER", 520},
    {"IPPORT_RESERVED", 1024},   {"IPPORT_USERRESERVED", 5000},
};
// Neither enum has a tag, so their order and their enumerators are all that tells them apart.
constexpr EnumRow kNetinetInEnums[] = {
    {nullptr, kProtocolEnumerators},
    {nullptr, kPortEnumerators},
};

// The dimension of sin_zero is kept as text; it names struct sockaddr of
// sys/socket.h. ip_opts has a member of its own name.
constexpr MemberRow kInAddrMembers[] = {{"long int", "", "s_addr", ""}};
// The dimension pads the struct to the size of struct sockaddr, so that a pointer to one can be
// passed as a pointer to the other. With a 4-byte long, sockaddr takes 2 + 14 = 16 bytes, and 16 -
// 2 - 2 - 4 leaves 8 for sin_zero. A change to sin_family, sin_port or sin_addr must be matched in
// the expression, which names their types one by one.
constexpr MemberRow kSockaddrInMembers[] = {
    {"short int", "", "sin_family", ""},
    {"unsigned short int", "", "sin_port", ""},
    {"struct in_addr", "", "sin_addr", ""},
    {"unsigned char", "", "sin_zero",
     "sizeof(struct sockaddr) -sizeof(short int) -sizeof(unsigned short int) -sizeof(struct in_addr)"},
};
// The address is held by value and takes 4 bytes, so with the 40 bytes of options the struct is 44
// bytes long.
constexpr MemberRow kIpOptsMembers[] = {
    {"struct in_addr", "", "ip_dst", ""},
    {"char", "", "ip_opts", "40"},
};
// in_addr has to come first: the other two contain it by value, and C needs its full definition at
// that point.
constexpr StructRow kNetinetInStructs[] = {
    {"in_addr", kInAddrMembers},
    {"sockaddr_in", kSockaddrInMembers},
    {"ip_opts", kIpOptsMembers},
};

}  // namespace

// The typedefs slot is empty, and the enums take the fourth slot, ahead of the empty variables.
// The address families get their numbers by a second expansion, AF_INET to PF_INET to 2, so
// changing a PF_ value changes its AF_ partner too.
const HeaderContent kSysSocketHeader = {
    kSysSocketMacros, {}, kSysSocketStructs, kSysSocketEnums, {}, "QK_SYS_SOCKET_ENUM_"};
// The class macros test the leading bits of an address held as a number with its first byte on
// top. For INADDR_LOOPBACK, 0x7f000001 & 0x80000000 is 0, so IN_CLASSA holds, and shifting right
// by IN_CLASSA_NSHIFT, 24, gives 127, the value of IN_LOOPBACKNET. IN_CLASSA_HOST works out as
// 0x00ffffff. The string at the end differs from that of kSysSocketHeader, which keeps the two
// headers with untagged enums distinct.
const HeaderContent kNetinetInHeader = {
    kNetinetInMacros, {}, kNetinetInStructs, kNetinetInEnums, {}, "QK_SYS_IN_ENUM_"};

}  // namespace stdheaders
