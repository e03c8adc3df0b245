"""Folders of the binutils C corpus (bench/corpus_c.sh) as projects, shared by the
comparison scripts: which folders, the include folders gcc and the load are given, the
generated headers the release tarball lacks (config.h, bfd.h, bfdver.h) written as stubs,
the sources gcc compiles, and a project load of those sources with `probe project load`.

Each folder becomes a project of its own: the sources gcc compiles, copied beside the
folder's headers into WORK/NAME/, loaded into the program folder WORK/prog/ with
incl_path.txt listing the stubs and the include folders (the project's own headers come
before the system's, as gcc searches -I folders first).
"""
import os
import shutil
import subprocess

DATA_FILES = ["specinfo.txt", "met_val.xml", "sys_incl.txt", "Cppclass.dat", "forbiden.txt",
              "c_cpp_rules.xml", "java_rules.xml", "crule.rul", "java_rule.rul"]
SETTINGS = "_include_deal_style=1\n_max_file_count=10000\n_max_file_len=100000\n"

# The folders compared, and the folders of the corpus (beside the stubs and the folder
# itself) their sources include from.
FOLDERS = {
    "libiberty": ["include"],
    "libctf": ["include", "bfd"],
    "opcodes": ["include", "bfd"],
    "bfd": ["include"],
}

# What configure would define on x86-64 Linux, as far as the sources need it to compile.
CONFIG_H = """#define PACKAGE "binutils"
#define PACKAGE_VERSION "2.42"
#define PACKAGE_NAME "binutils"
#define PACKAGE_STRING "binutils 2.42"
#define PACKAGE_BUGREPORT ""
#define PACKAGE_URL ""
#define PACKAGE_TARNAME "binutils"
#define VERSION "2.42"
#define STDC_HEADERS 1
#define _GNU_SOURCE 1
#define ENABLE_NLS 0
#define SIZEOF_LONG 8
#define SIZEOF_LONG_LONG 8
#define SIZEOF_INT 4
#define SIZEOF_SIZE_T 8
#define SIZEOF_VOID_P 8
#define HAVE_LONG_LONG 1
#define BFD_HOST_64BIT_LONG 1
#define DEFAULT_VECTOR x86_64_elf64_vec
#define SELECT_VECS &x86_64_elf64_vec
#define SELECT_ARCHITECTURES &bfd_i386_arch
#define HAVE_x86_64_elf64_vec 1
#define TARGET_PREPENDS_UNDERSCORE 0
""" + "".join(f"#define HAVE_{name} 1\n" for name in [
    "STDLIB_H", "STRING_H", "STRINGS_H", "UNISTD_H", "FCNTL_H", "SYS_STAT_H", "SYS_TYPES_H", "STDINT_H",
    "INTTYPES_H", "LIMITS_H", "TIME_H", "SYS_TIME_H", "SYS_PARAM_H", "SYS_MMAN_H", "MMAP", "DLFCN_H",
    "WCHAR_H", "STDIO_H", "ALLOCA_H", "ALLOCA", "FSEEKO", "FTELLO", "FSEEKO64", "FTELLO64", "FOPEN64",
    "GETPAGESIZE", "SYSCONF", "ZLIB_H", "DECL_BASENAME", "DECL_FFS", "DECL_ASPRINTF", "DECL_VASPRINTF",
    "DECL_SNPRINTF", "DECL_VSNPRINTF", "DECL_STRNLEN", "DECL_STRSTR", "DECL_STPCPY", "DECL_GETENV",
    "DECL_MALLOC", "DECL_REALLOC", "DECL_FREE", "DECL_FSEEKO", "DECL_FTELLO", "DECL_FSEEKO64",
    "DECL_FTELLO64", "DECL_FOPEN64", "DECL_ENVIRON", "DECL_STRSIGNAL"])

BFD_SUBSTITUTIONS = {"@supports_plugins@": "0", "@wordsize@": "64", "@bfd_default_target_size@": "64",
                     "@bfd_file_ptr@": "long", "@bfd_ufile_ptr@": "unsigned long"}


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          env=dict(os.environ, LC_ALL="C"), **kw)


def percent(part, whole):
    """part of whole as a percentage with one decimal ("100.0%" of nothing)."""
    return f"{100.0 * part / whole if whole else 100.0:.1f}%"


def write_stubs(corpus, stubs):
    """The generated headers of a configured build tree."""
    os.makedirs(stubs, exist_ok=True)
    with open(os.path.join(stubs, "config.h"), "w") as f:
        f.write(CONFIG_H)
    with open(os.path.join(corpus, "bfd", "bfd-in2.h")) as f:
        text = f.read()
    for placeholder, value in BFD_SUBSTITUTIONS.items():
        text = text.replace(placeholder, value)
    with open(os.path.join(stubs, "bfd.h"), "w") as f:
        f.write(text)
    with open(os.path.join(stubs, "bfdver.h"), "w") as f:
        f.write('#define BFD_VERSION 242000000\n#define BFD_VERSION_DATE 20240101\n'
                '#define BFD_VERSION_STRING "2.42"\n#define REPORT_BUGS_TO "<>"\n')


class Project:
    """One folder of the corpus as a project: its gcc objects and diagnostics, its copy
    and the program folder of its load."""

    def __init__(self, probe, corpus, name, work, gcc_warnings=()):
        self.probe, self.name = probe, name
        self.source = os.path.join(corpus, name)
        self.work = os.path.join(work, name)
        shutil.rmtree(self.work, ignore_errors=True)
        self.prog = os.path.join(self.work, "prog")
        os.makedirs(self.prog)
        for f in DATA_FILES:
            shutil.copy(os.path.join(os.path.dirname(probe), f), self.prog)
        with open(os.path.join(self.prog, "kelvo.ini"), "w") as f:
            f.write(SETTINGS)
        stubs = os.path.join(self.work, "stubs")
        write_stubs(corpus, stubs)
        self.includes = [stubs, self.source] + [os.path.join(corpus, d) for d in FOLDERS[name]]
        self.objects, self.diagnostics = self.compile(list(gcc_warnings))
        self.root = os.path.join(self.work, name)
        os.makedirs(self.root)
        for entry in os.listdir(self.source):
            if entry in self.objects or entry.endswith(".h") or entry.endswith(".def"):
                shutil.copy(os.path.join(self.source, entry), self.root)
        with open(os.path.join(self.prog, "incl_path.txt"), "w") as f:
            f.write("".join(i + "\n" for i in self.includes))
        self.prj = os.path.join(self.prog, name, name + ".prj")

    def compile(self, warnings):
        """The sources gcc compiles (name -> object) and gcc's diagnostics of each."""
        objects, diagnostics = {}, {}
        obj_folder = os.path.join(self.work, "obj")
        os.makedirs(obj_folder, exist_ok=True)
        flags = ["-I" + i for i in self.includes]
        for entry in sorted(os.listdir(self.source)):
            if not entry.endswith(".c"):
                continue
            obj = os.path.join(obj_folder, entry[:-2] + ".o")
            done = run(["gcc", "-c", "-O0", "-w" if not warnings else "-fdiagnostics-plain-output", *warnings,
                        *flags, os.path.join(self.source, entry), "-o", obj])
            if done.returncode == 0:
                objects[entry] = obj
                diagnostics[entry] = done.stderr
        return objects, diagnostics

    def load(self):
        """Loads the copy as a project; the files the load parsed."""
        done = run([self.probe, "project", "load", "--prog", self.prog, "--policy", "1", "--max-files", "100000",
                    self.root])
        return [line.split("\t")[1] for line in done.stdout.splitlines()
                if line.startswith("file\t") and line.split("\t")[2] == "parsed"]

    def probe_out(self, *args):
        return run([self.probe, *args]).stdout
