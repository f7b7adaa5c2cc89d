#include "shell/crashstack/crashstack.h"

#include <dwarf.h>
#include <elfutils/libdwfl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

// How a variable's value is written after "  Param <name>" or "  Local <name>":
// - a number: " = 0x<hex> / <decimal>"; a bool " = true" or " = false"; a float " = %g", a double " = %f";
// - a pointer to characters: " = NULL", " = \"<text>\"" (at most 64 characters, quote marks, backslashes and
//   control characters escaped) or, when the text cannot be read, " = 0x<address>";
// - any other pointer or reference: " <type> = 0x<address>" (or "= NULL"); a structure it points at follows as
//   the structure's members would, unless it is being written already (" (loop)");
// - a structure, class or union: " <type>", then one line per base class and member, one blank deeper
//   ("   <member>" and its value);
// - an array: "[<count>]", then " = \"<text>\"" for characters, else " = " and at most 32 elements separated by
//   ",";
// - " = optimized out" where the debugging information gives no location at this address, or the location is a
//   register the frame did not keep; " ???1" for a location or type this reader does not understand, " ???2" for a
//   location whose memory cannot be read.
// The walk is bounded: members four levels deep, pointers followed from the first two, 64 lines per variable, and
// the whole text to what the crash handler keeps.

namespace {

// Lines per variable, member levels and pointer levels, and how much of the text the variables may fill.
constexpr int kVariableLines = 64;
constexpr int kMemberLevels = 4;
constexpr int kPointerLevels = 2;
constexpr size_t kTextBudget = 200 * 1024;
// Pages asked of the crashed process at most, and how long the variables may be read before the rest of the frames
// are listed without them (the crash handler waits 20 s for the whole text).
constexpr size_t kMaxPages = 4096;
constexpr auto kVariableTime = std::chrono::seconds(8);

// A function name as the source wrote it: a C++ symbol demangled, a symbol's version ("@@GLIBC_2.34") left out.
std::string Demangled(const char* symbol) {
    std::string name(symbol);
    const size_t version = name.find('@');
    if (version != std::string::npos && version > 0)
        name.resize(version);
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && text ? std::string(text.get()) : name;
}

// `path` with "." and "name/.." steps taken out, without asking the file system (the record may be read elsewhere).
std::string Tidied(const std::string& path) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(at, end - at);
        if (part == ".." && !parts.empty() && parts.back() != ".." && !parts.back().empty())
            parts.pop_back();
        else if (part != "." && (!part.empty() || parts.empty()))
            parts.push_back(part);
        at = end + 1;
    }
    std::string tidy;
    for (size_t i = 0; i < parts.size(); ++i)
        tidy += (i ? "/" : "") + parts[i];
    return tidy;
}

// A source file made absolute with its compilation's folder when the debugging information keeps it relative.
std::string SourceFile(Dwarf_Die* unit, const char* file) {
    if (file[0] == '/')
        return Tidied(file);
    Dwarf_Attribute attr;
    const char* folder = unit ? dwarf_formstring(dwarf_attr(unit, DW_AT_comp_dir, &attr)) : nullptr;
    return folder ? Tidied(std::string(folder) + "/" + file) : std::string(file);
}

// A module's name: its file's path; the kernel's page of system calls without the process id.
std::string ModuleName(const char* name) {
    if (!name)
        return std::string();
    if (!std::strncmp(name, "[vdso", 5))
        return "[vdso]";
    return name;
}

std::string Hex(uint64_t value, int width) {
    char text[24];
    std::snprintf(text, sizeof(text), "0x%0*" PRIx64, width, value);
    return text;
}

struct Module {
    uint64_t start;
    uint64_t end;
    std::string path;
};

// The function name of a frame without debugging information for it.
std::string SymbolName(Dwfl_Module* mod, uint64_t lookup) {
    GElf_Off offset = 0;
    GElf_Sym sym;
    const char* name = dwfl_module_addrinfo(mod, lookup, &offset, &sym, nullptr, nullptr, nullptr);
    return name ? Demangled(name) : std::string();
}

// " (<file>,<line>)" of the line table's line for an address, empty when there is none.
std::string LineOf(Dwfl_Module* mod, uint64_t lookup) {
    Dwfl_Line* source = dwfl_module_getsrc(mod, lookup);
    if (!source)
        return std::string();
    int number = 0;
    const char* file = dwfl_lineinfo(source, nullptr, &number, nullptr, nullptr, nullptr);
    if (!file)
        return std::string();
    Dwarf_Addr bias = 0;
    return " (" + SourceFile(dwfl_module_addrdie(mod, lookup, &bias), file) + "," + std::to_string(number) + ")";
}

// The text of a frame's line after "+ " or "* ".
std::string FrameHead(uint64_t address, const std::string& function, const std::string& line) {
    return Hex(address, 8) + " " + (function.empty() ? std::string("???") : function + line) + "\r\n";
}

// --- Values ---

// Where a value is: in the crashed process's memory, or in bytes already read (registers, computed values).
struct Place {
    bool inMemory = true;
    uint64_t address = 0;
    std::vector<uint8_t> bytes;

    Place At(uint64_t offset) const {
        Place p;
        p.inMemory = inMemory;
        if (inMemory)
            p.address = address + offset;
        else if (offset < bytes.size())
            p.bytes.assign(bytes.begin() + long(offset), bytes.end());
        return p;
    }
};

// The outcome of a location expression.
enum class Found { Place, OptimizedOut, NotUnderstood, Unreadable };

Dwarf_Die* TypeOf(Dwarf_Die* die, Dwarf_Die* result) {
    Dwarf_Attribute attr;
    return dwarf_formref_die(dwarf_attr_integrate(die, DW_AT_type, &attr), result);
}

uint64_t Unsigned(Dwarf_Die* die, unsigned name, uint64_t fallback) {
    Dwarf_Attribute attr;
    Dwarf_Word value = 0;
    return dwarf_formudata(dwarf_attr_integrate(die, name, &attr), &value) == 0 ? value : fallback;
}

const char* NameOf(Dwarf_Die* die) {
    Dwarf_Attribute attr;
    return dwarf_formstring(dwarf_attr_integrate(die, DW_AT_name, &attr));
}

// A type's name as the source writes it; `depth` guards against a type that names itself.
std::string TypeName(Dwarf_Die* type, int depth = 0) {
    if (!type || depth > 8)
        return "void";
    Dwarf_Die inner;
    Dwarf_Die* next = TypeOf(type, &inner);
    switch (dwarf_tag(type)) {
    case DW_TAG_pointer_type:
        return TypeName(next, depth + 1) + "*";
    case DW_TAG_reference_type:
        return TypeName(next, depth + 1) + "&";
    case DW_TAG_rvalue_reference_type:
        return TypeName(next, depth + 1) + "&&";
    case DW_TAG_const_type:
        return TypeName(next, depth + 1) + " const";
    case DW_TAG_volatile_type:
        return TypeName(next, depth + 1) + " volatile";
    case DW_TAG_restrict_type:
    case DW_TAG_atomic_type:
        return TypeName(next, depth + 1);
    case DW_TAG_array_type:
        return TypeName(next, depth + 1) + "[]";
    case DW_TAG_subroutine_type:
        return "function";
    case DW_TAG_ptr_to_member_type:
        return "member pointer";
    default: {
        const char* name = NameOf(type);
        return name ? name : "(anonymous)";
    }
    }
}

bool IsComposite(int tag) {
    return tag == DW_TAG_structure_type || tag == DW_TAG_class_type || tag == DW_TAG_union_type;
}

// A one-byte character type: what a text pointer or a text array points at.
bool IsCharacter(Dwarf_Die* peeled) {
    if (dwarf_tag(peeled) != DW_TAG_base_type || Unsigned(peeled, DW_AT_byte_size, 0) != 1)
        return false;
    const uint64_t encoding = Unsigned(peeled, DW_AT_encoding, 0);
    return encoding == DW_ATE_signed_char || encoding == DW_ATE_unsigned_char || encoding == DW_ATE_UTF;
}

// The text of a character string, escaped as the record writes it.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\'':
            out += "\\'";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (c < 0x20) {
                char code[8];
                std::snprintf(code, sizeof(code), "\\x%02x", c);
                out += code;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

// Reads a frame's variables: their locations evaluated against the frame's registers, their values from the
// crashed process's memory.
class FrameReader {
public:
    FrameReader(CrashMemory* memory, Dwfl_Frame* frame, const CrashThreadState* state, bool first, Dwfl_Module* mod,
                uint64_t lookup, Dwarf_Addr bias)
        : m_memory(memory), m_frame(frame), m_state(state), m_first(first), m_mod(mod), m_lookup(lookup), m_bias(bias) {
    }

    void SetFunction(Dwarf_Die* function) { m_function = function; }

    // One variable's line(s), "  Param <name> = <value>\r\n" and the lines of its members.
    std::string Variable(Dwarf_Die* var, bool parameter) {
        const char* name = NameOf(var);
        std::string text = std::string("  ") + (parameter ? "Param " : "Local ") + (name ? name : "(unnamed)");
        m_lines = 0;
        m_printing.clear();
        Dwarf_Die typeMem;
        Dwarf_Die* type = TypeOf(var, &typeMem);
        Place place;
        switch (Locate(var, place)) {
        case Found::OptimizedOut:
            return text + " = optimized out\r\n";
        case Found::NotUnderstood:
            return text + " ???1\r\n";
        case Found::Unreadable:
            return text + " ???2\r\n";
        case Found::Place:
            break;
        }
        Value(text, type, place, 0);
        return text + "\r\n";
    }

private:
    // The register's value in this frame; false when the frame did not keep it.
    bool Register(unsigned regno, uint64_t& value, uint8_t* vector = nullptr) {
        if (regno >= 17 && regno < 17 + unsigned(kCrashVectorRegisters)) {
            const unsigned n = regno - 17;
            if (!m_first || !m_state || !(m_state->vectorsKnown & (uint64_t(1) << n)))
                return false;
            std::memcpy(&value, m_state->vectors[n], 8);
            if (vector)
                std::memcpy(vector, m_state->vectors[n], 16);
            return true;
        }
        Dwarf_Word word = 0;
        if (dwfl_frame_reg(m_frame, regno, &word) != 0)
            return false;
        value = word;
        return true;
    }

    // The canonical frame address from the module's call frame information.
    bool Cfa(uint64_t& cfa) {
        for (int which = 0; which < 2; ++which) {
            Dwarf_Addr bias = 0;
            Dwarf_CFI* cfi = which == 0 ? dwfl_module_dwarf_cfi(m_mod, &bias) : dwfl_module_eh_cfi(m_mod, &bias);
            Dwarf_Frame* frame = nullptr;
            if (!cfi || dwarf_cfi_addrframe(cfi, m_lookup - bias, &frame) != 0)
                continue;
            Dwarf_Op* ops = nullptr;
            size_t count = 0;
            bool ok = false;
            if (dwarf_frame_cfa(frame, &ops, &count) == 0) {
                Outcome outcome;
                ok = Evaluate(nullptr, ops, count, outcome) == Found::Place && !outcome.isRegister &&
                     outcome.place.inMemory;
                cfa = outcome.place.address;
            }
            std::free(frame);
            if (ok)
                return true;
        }
        return false;
    }

    bool FrameBase(uint64_t& base) {
        if (!m_function)
            return false;
        Dwarf_Attribute attr;
        if (!dwarf_attr_integrate(m_function, DW_AT_frame_base, &attr))
            return false;
        Dwarf_Op* ops = nullptr;
        size_t count = 0;
        if (dwarf_getlocation_addr(&attr, m_lookup - m_bias, &ops, &count, 1) != 1)
            return false;
        Outcome outcome;
        if (Evaluate(&attr, ops, count, outcome) != Found::Place)
            return false;
        if (outcome.isRegister)
            return Register(outcome.reg, base);
        if (outcome.place.inMemory) {
            base = outcome.place.address;
            return true;
        }
        return false;
    }

    struct Outcome {
        bool isRegister = false;
        unsigned reg = 0;
        Place place;
    };

    // Evaluates a location expression (the common operations of compilers' output).
    Found Evaluate(Dwarf_Attribute* attr, const Dwarf_Op* ops, size_t count, Outcome& outcome) {
        std::vector<uint64_t> stack;
        std::vector<uint8_t> pieces;
        bool piecewise = false;
        bool pieceUnknown = false;
        bool haveResult = false;
        auto pop = [&](uint64_t& v) {
            if (stack.empty())
                return false;
            v = stack.back();
            stack.pop_back();
            return true;
        };
        for (size_t i = 0; i < count; ++i) {
            const Dwarf_Op& op = ops[i];
            const uint8_t atom = op.atom;
            uint64_t a = 0, b = 0;
            if (atom >= DW_OP_lit0 && atom <= DW_OP_lit31) {
                stack.push_back(atom - DW_OP_lit0);
            } else if (atom >= DW_OP_reg0 && atom <= DW_OP_reg31) {
                outcome.isRegister = true;
                outcome.reg = atom - DW_OP_reg0;
                haveResult = true;
            } else if (atom >= DW_OP_breg0 && atom <= DW_OP_breg31) {
                if (!Register(atom - DW_OP_breg0, a))
                    return Found::OptimizedOut;
                stack.push_back(a + op.number);
            } else {
                switch (atom) {
                case DW_OP_addr:
                    stack.push_back(op.number + m_bias);
                    break;
                case DW_OP_addrx:
                case DW_OP_GNU_addr_index: {
                    Dwarf_Attribute target;
                    Dwarf_Addr address = 0;
                    if (!attr || dwarf_getlocation_attr(attr, &op, &target) != 0 ||
                        dwarf_formaddr(&target, &address) != 0)
                        return Found::NotUnderstood;
                    stack.push_back(address + m_bias);
                    break;
                }
                case DW_OP_regx:
                    outcome.isRegister = true;
                    outcome.reg = unsigned(op.number);
                    haveResult = true;
                    break;
                case DW_OP_bregx:
                    if (!Register(unsigned(op.number), a))
                        return Found::OptimizedOut;
                    stack.push_back(a + op.number2);
                    break;
                case DW_OP_fbreg:
                    if (!FrameBase(a))
                        return Found::OptimizedOut;
                    stack.push_back(a + op.number);
                    break;
                case DW_OP_call_frame_cfa:
                    if (!Cfa(a))
                        return Found::OptimizedOut;
                    stack.push_back(a);
                    break;
                case DW_OP_const1u:
                case DW_OP_const2u:
                case DW_OP_const4u:
                case DW_OP_const8u:
                case DW_OP_constu:
                case DW_OP_const1s:
                case DW_OP_const2s:
                case DW_OP_const4s:
                case DW_OP_const8s:
                case DW_OP_consts:
                    stack.push_back(op.number);
                    break;
                case DW_OP_dup:
                    if (stack.empty())
                        return Found::NotUnderstood;
                    stack.push_back(stack.back());
                    break;
                case DW_OP_drop:
                    if (!pop(a))
                        return Found::NotUnderstood;
                    break;
                case DW_OP_over:
                    if (stack.size() < 2)
                        return Found::NotUnderstood;
                    stack.push_back(stack[stack.size() - 2]);
                    break;
                case DW_OP_swap:
                    if (stack.size() < 2)
                        return Found::NotUnderstood;
                    std::swap(stack[stack.size() - 1], stack[stack.size() - 2]);
                    break;
                case DW_OP_deref:
                case DW_OP_deref_size: {
                    if (!pop(a))
                        return Found::NotUnderstood;
                    const size_t size = atom == DW_OP_deref ? 8 : size_t(op.number);
                    uint64_t value = 0;
                    if (size > 8 || !m_memory->Read(a, &value, size))
                        return Found::Unreadable;
                    stack.push_back(value);
                    break;
                }
                case DW_OP_plus_uconst:
                    if (!pop(a))
                        return Found::NotUnderstood;
                    stack.push_back(a + op.number);
                    break;
                case DW_OP_plus:
                case DW_OP_minus:
                case DW_OP_mul:
                case DW_OP_and:
                case DW_OP_or:
                case DW_OP_xor:
                case DW_OP_shl:
                case DW_OP_shr:
                case DW_OP_shra:
                    if (!pop(b) || !pop(a))
                        return Found::NotUnderstood;
                    switch (atom) {
                    case DW_OP_plus:
                        stack.push_back(a + b);
                        break;
                    case DW_OP_minus:
                        stack.push_back(a - b);
                        break;
                    case DW_OP_mul:
                        stack.push_back(a * b);
                        break;
                    case DW_OP_and:
                        stack.push_back(a & b);
                        break;
                    case DW_OP_or:
                        stack.push_back(a | b);
                        break;
                    case DW_OP_xor:
                        stack.push_back(a ^ b);
                        break;
                    case DW_OP_shl:
                        stack.push_back(b < 64 ? a << b : 0);
                        break;
                    case DW_OP_shr:
                        stack.push_back(b < 64 ? a >> b : 0);
                        break;
                    default:
                        stack.push_back(uint64_t(int64_t(a) >> (b < 63 ? b : 63)));
                        break;
                    }
                    break;
                case DW_OP_neg:
                    if (!pop(a))
                        return Found::NotUnderstood;
                    stack.push_back(uint64_t(-int64_t(a)));
                    break;
                case DW_OP_not:
                    if (!pop(a))
                        return Found::NotUnderstood;
                    stack.push_back(~a);
                    break;
                case DW_OP_nop:
                    break;
                case DW_OP_stack_value:
                    if (!pop(a))
                        return Found::NotUnderstood;
                    outcome.place.inMemory = false;
                    outcome.place.bytes.assign(reinterpret_cast<uint8_t*>(&a), reinterpret_cast<uint8_t*>(&a) + 8);
                    haveResult = true;
                    break;
                case DW_OP_implicit_value: {
                    Dwarf_Block block;
                    if (!attr || dwarf_getlocation_implicit_value(attr, &op, &block) != 0)
                        return Found::NotUnderstood;
                    outcome.place.inMemory = false;
                    outcome.place.bytes.assign(block.data, block.data + block.length);
                    haveResult = true;
                    break;
                }
                case DW_OP_piece: {
                    // One piece of a value kept in several places: its bytes are gathered in order.
                    piecewise = true;
                    const size_t size = size_t(op.number);
                    if (size > 4096)
                        return Found::NotUnderstood;
                    std::vector<uint8_t> bytes(size, 0);
                    if (outcome.isRegister) {
                        uint64_t value = 0;
                        uint8_t vector[16] = {};
                        if (!Register(outcome.reg, value, vector) || size > 16)
                            pieceUnknown = true;
                        else if (size <= 8)
                            std::memcpy(bytes.data(), &value, size);
                        else
                            std::memcpy(bytes.data(), vector, size);
                    } else if (haveResult && !outcome.place.inMemory) {
                        const size_t n = std::min(size, outcome.place.bytes.size());
                        std::memcpy(bytes.data(), outcome.place.bytes.data(), n);
                    } else if (!stack.empty()) {
                        if (!m_memory->Read(stack.back(), bytes.data(), size))
                            return Found::Unreadable;
                    } else {
                        // A piece without a location: that part of the value is gone.
                        pieceUnknown = true;
                    }
                    pieces.insert(pieces.end(), bytes.begin(), bytes.end());
                    stack.clear();
                    outcome = Outcome();
                    haveResult = false;
                    break;
                }
                case DW_OP_entry_value:
                case DW_OP_GNU_entry_value:
                case DW_OP_implicit_pointer:
                case DW_OP_GNU_implicit_pointer:
                case DW_OP_GNU_parameter_ref:
                    // The value the function was entered with, or one that exists only in the compiler's model.
                    return Found::OptimizedOut;
                default:
                    return Found::NotUnderstood;
                }
            }
        }
        if (piecewise) {
            if (pieceUnknown)
                return Found::OptimizedOut;
            outcome = Outcome();
            outcome.place.inMemory = false;
            outcome.place.bytes = pieces;
            return Found::Place;
        }
        if (haveResult)
            return Found::Place;
        if (stack.empty())
            return Found::OptimizedOut;
        outcome.place.inMemory = true;
        outcome.place.address = stack.back();
        return Found::Place;
    }

    // Where a variable's value is at this frame's address.
    Found Locate(Dwarf_Die* var, Place& place) {
        Dwarf_Attribute attr;
        if (dwarf_attr(var, DW_AT_const_value, &attr)) {
            place.inMemory = false;
            Dwarf_Block block;
            Dwarf_Word value = 0;
            if (dwarf_formblock(&attr, &block) == 0)
                place.bytes.assign(block.data, block.data + block.length);
            else if (dwarf_formudata(&attr, &value) == 0)
                place.bytes.assign(reinterpret_cast<uint8_t*>(&value), reinterpret_cast<uint8_t*>(&value) + 8);
            else
                return Found::NotUnderstood;
            return Found::Place;
        }
        if (!dwarf_attr(var, DW_AT_location, &attr))
            return Found::OptimizedOut;
        Dwarf_Op* ops = nullptr;
        size_t count = 0;
        const int n = dwarf_getlocation_addr(&attr, m_lookup - m_bias, &ops, &count, 1);
        if (n < 0)
            return Found::NotUnderstood;
        if (n == 0 || count == 0)
            return Found::OptimizedOut;
        Outcome outcome;
        const Found found = Evaluate(&attr, ops, count, outcome);
        if (found != Found::Place)
            return found;
        if (outcome.isRegister) {
            uint64_t value = 0;
            uint8_t vector[16] = {};
            if (!Register(outcome.reg, value, vector))
                return Found::OptimizedOut;
            place.inMemory = false;
            if (outcome.reg >= 17)
                place.bytes.assign(vector, vector + 16);
            else
                place.bytes.assign(reinterpret_cast<uint8_t*>(&value), reinterpret_cast<uint8_t*>(&value) + 8);
            return Found::Place;
        }
        place = outcome.place;
        return Found::Place;
    }

    bool Read(const Place& place, void* out, size_t size) {
        if (place.inMemory)
            return m_memory->Read(place.address, out, size);
        if (size > place.bytes.size())
            return false;
        std::memcpy(out, place.bytes.data(), size);
        return true;
    }

    // A number of `size` bytes as " = 0x<hex> / <decimal>".
    static std::string Integer(uint64_t bits, size_t size, bool isSigned) {
        if (size < 8)
            bits &= (uint64_t(1) << (size * 8)) - 1;
        char text[64];
        if (isSigned) {
            int64_t value = int64_t(bits);
            if (size < 8 && (bits >> (size * 8 - 1)) & 1)
                value = int64_t(bits | ~((uint64_t(1) << (size * 8)) - 1));
            std::snprintf(text, sizeof(text), " = 0x%" PRIX64 " / %" PRId64, bits, value);
        } else {
            std::snprintf(text, sizeof(text), " = 0x%" PRIX64 " / %" PRIu64, bits, bits);
        }
        return text;
    }

    // A value of a base or enumeration type, " = ..."; empty when it cannot be read.
    std::string Scalar(Dwarf_Die* peeled, const Place& place, bool brief) {
        const size_t size = size_t(Unsigned(peeled, DW_AT_byte_size, 0));
        uint8_t bytes[16] = {};
        if (size == 0 || size > sizeof(bytes))
            return " ???1";
        if (!Read(place, bytes, size))
            return " ???2";
        uint64_t encoding = Unsigned(peeled, DW_AT_encoding, DW_ATE_signed);
        if (dwarf_tag(peeled) == DW_TAG_enumeration_type) {
            Dwarf_Die underMem;
            Dwarf_Die* under = TypeOf(peeled, &underMem);
            encoding = under ? Unsigned(under, DW_AT_encoding, DW_ATE_signed) : uint64_t(DW_ATE_signed);
        }
        uint64_t bits = 0;
        std::memcpy(&bits, bytes, std::min<size_t>(size, 8));
        char text[64];
        switch (encoding) {
        case DW_ATE_boolean:
            if (bits <= 1)
                return bits ? " = true" : " = false";
            break;
        case DW_ATE_float:
            if (size == 4) {
                float f;
                std::memcpy(&f, bytes, 4);
                std::snprintf(text, sizeof(text), " = %g", double(f));
                return text;
            }
            if (size == 8) {
                double d;
                std::memcpy(&d, bytes, 8);
                std::snprintf(text, sizeof(text), " = %f", d);
                return text;
            }
            if (size == sizeof(long double)) {
                long double d;
                std::memcpy(&d, bytes, sizeof(d));
                std::snprintf(text, sizeof(text), " = %Lg", d);
                return text;
            }
            return " ???1";
        case DW_ATE_signed_char:
        case DW_ATE_unsigned_char:
            if (brief) {
                const unsigned char c = bytes[0];
                if (c < 32)
                    std::snprintf(text, sizeof(text), "\\x%d", c);
                else
                    std::snprintf(text, sizeof(text), "%c", c);
                return text;
            }
            break;
        default:
            break;
        }
        if (size > 8)
            return " ???1";
        const bool isSigned = encoding == DW_ATE_signed || encoding == DW_ATE_signed_char;
        std::string full = Integer(bits, size, isSigned);
        if (brief) {
            // The decimal only.
            return full.substr(full.find(" / ") + 3);
        }
        return full;
    }

    // Up to `limit` characters of a text from the crashed process; false when none can be read.
    bool Text(uint64_t address, size_t limit, std::string& text) {
        text.clear();
        for (size_t i = 0; i < limit; ++i) {
            char c = 0;
            if (!m_memory->Read(address + i, &c, 1))
                return i > 0;
            if (!c)
                break;
            text += c;
        }
        return true;
    }

    // Appends the value of `type` at `place` to `text`: the part after the name and, for a structure, the lines of
    // its members (each opened with "\r\n"). `level` is the nesting, 0 for the variable itself.
    void Value(std::string& text, Dwarf_Die* type, const Place& place, int level) {
        if (!type) {
            text += " ???1";
            return;
        }
        Dwarf_Die peeled;
        if (dwarf_peel_type(type, &peeled) != 0) {
            text += " ???1";
            return;
        }
        const int tag = dwarf_tag(&peeled);
        switch (tag) {
        case DW_TAG_base_type:
        case DW_TAG_enumeration_type:
            text += Scalar(&peeled, place, false);
            return;
        case DW_TAG_pointer_type:
        case DW_TAG_reference_type:
        case DW_TAG_rvalue_reference_type:
            Pointer(text, type, &peeled, place, level);
            return;
        case DW_TAG_structure_type:
        case DW_TAG_class_type:
        case DW_TAG_union_type:
            text += " " + TypeName(type);
            Members(text, &peeled, place, level);
            return;
        case DW_TAG_array_type:
            Array(text, &peeled, place);
            return;
        case DW_TAG_unspecified_type: {
            // std::nullptr_t.
            uint64_t value = 0;
            text += Read(place, &value, 8) && value == 0 ? " = NULL" : " ???1";
            return;
        }
        default:
            text += " ???1";
            return;
        }
    }

    void Pointer(std::string& text, Dwarf_Die* type, Dwarf_Die* peeled, const Place& place, int level) {
        uint64_t value = 0;
        if (!Read(place, &value, 8)) {
            text += " ???2";
            return;
        }
        Dwarf_Die targetMem;
        Dwarf_Die* target = TypeOf(peeled, &targetMem);
        Dwarf_Die targetPeeled;
        const bool known = target && dwarf_peel_type(target, &targetPeeled) == 0;
        if (known && IsCharacter(&targetPeeled) && dwarf_tag(peeled) == DW_TAG_pointer_type) {
            std::string chars;
            if (!value)
                text += " = NULL";
            else if (Text(value, 64, chars))
                text += " = " + Quoted(chars);
            else
                text += " = " + Hex(value, 1);
            return;
        }
        text += " " + TypeName(type) + (value ? " = " + Hex(value, 1) : std::string(" = NULL"));
        if (!value || !known || !IsComposite(dwarf_tag(&targetPeeled)) || level >= kPointerLevels)
            return;
        if (std::find(m_printing.begin(), m_printing.end(), value) != m_printing.end()) {
            text += " (loop)";
            return;
        }
        uint8_t probe = 0;
        if (!m_memory->Read(value, &probe, 1))
            return;
        Place pointee;
        pointee.address = value;
        Members(text, &targetPeeled, pointee, level);
    }

    // The lines of a structure's base classes and members, one level deeper.
    void Members(std::string& text, Dwarf_Die* composite, const Place& place, int level) {
        if (level + 1 >= kMemberLevels)
            return;
        if (place.inMemory) {
            if (m_printing.size() >= 64)
                return;
            m_printing.push_back(place.address);
        }
        Dwarf_Die child;
        if (dwarf_child(composite, &child) == 0) {
            do {
                const int tag = dwarf_tag(&child);
                if (tag != DW_TAG_member && tag != DW_TAG_inheritance)
                    continue;
                // Static members have no place in the object.
                Dwarf_Attribute attr;
                if (dwarf_attr(&child, DW_AT_external, &attr) || dwarf_attr(&child, DW_AT_declaration, &attr))
                    continue;
                if (++m_lines > kVariableLines) {
                    if (m_lines == kVariableLines + 1)
                        text += "\r\n  " + std::string(size_t(level + 1), ' ') + "...";
                    break;
                }
                Dwarf_Die typeMem;
                Dwarf_Die* type = TypeOf(&child, &typeMem);
                text += "\r\n  " + std::string(size_t(level + 1), ' ');
                if (tag == DW_TAG_inheritance) {
                    text += TypeName(type);
                } else {
                    const char* name = NameOf(&child);
                    text += name ? name : "(anonymous)";
                }
                Dwarf_Word offset = 0;
                const bool hasOffset = dwarf_attr(&child, DW_AT_data_member_location, &attr) != nullptr;
                if (hasOffset && dwarf_formudata(&attr, &offset) != 0) {
                    // A virtual base class: its place is computed at run time.
                    text += " ???1";
                    continue;
                }
                if (dwarf_attr(&child, DW_AT_bit_size, &attr)) {
                    BitField(text, &child, place);
                    continue;
                }
                if (tag == DW_TAG_inheritance) {
                    Dwarf_Die basePeeled;
                    if (type && dwarf_peel_type(type, &basePeeled) == 0)
                        Members(text, &basePeeled, place.At(offset), level + 1);
                    continue;
                }
                Value(text, type, place.At(offset), level + 1);
            } while (dwarf_siblingof(&child, &child) == 0);
        }
        if (place.inMemory)
            m_printing.pop_back();
    }

    void BitField(std::string& text, Dwarf_Die* member, const Place& place) {
        const uint64_t bits = Unsigned(member, DW_AT_bit_size, 0);
        Dwarf_Attribute attr;
        Dwarf_Word start = 0;
        if (!dwarf_attr(member, DW_AT_data_bit_offset, &attr) || dwarf_formudata(&attr, &start) != 0 || bits == 0 ||
            bits > 64) {
            text += " ???1";
            return;
        }
        uint8_t bytes[16] = {};
        const size_t size = size_t((start % 8 + bits + 7) / 8);
        if (!Read(place.At(start / 8), bytes, size)) {
            text += " ???2";
            return;
        }
        unsigned __int128 word = 0;
        std::memcpy(&word, bytes, size);
        uint64_t value = uint64_t(word >> (start % 8));
        if (bits < 64)
            value &= (uint64_t(1) << bits) - 1;
        text += Integer(value, 8, false);
    }

    void Array(std::string& text, Dwarf_Die* array, const Place& place) {
        Dwarf_Die elementMem;
        Dwarf_Die* element = TypeOf(array, &elementMem);
        Dwarf_Die elementPeeled;
        Dwarf_Word elementSize = 0;
        if (!element || dwarf_peel_type(element, &elementPeeled) != 0 ||
            dwarf_aggregate_size(&elementPeeled, &elementSize) != 0 || elementSize == 0) {
            text += " ???1";
            return;
        }
        // The first dimension's count; further dimensions count as the elements' own.
        uint64_t count = 0;
        Dwarf_Die child;
        if (dwarf_child(array, &child) == 0 && dwarf_tag(&child) == DW_TAG_subrange_type) {
            Dwarf_Attribute attr;
            Dwarf_Word n = 0;
            if (dwarf_attr(&child, DW_AT_count, &attr) && dwarf_formudata(&attr, &n) == 0)
                count = n;
            else if (dwarf_attr(&child, DW_AT_upper_bound, &attr) && dwarf_formudata(&attr, &n) == 0)
                count = n + 1;
        }
        Dwarf_Word total = 0;
        if (dwarf_aggregate_size(array, &total) == 0 && count == 0)
            count = total / elementSize;
        char head[40];
        std::snprintf(head, sizeof(head), "[%" PRIu64 "]", count);
        text += head;
        if (IsCharacter(&elementPeeled)) {
            std::string chars;
            const size_t limit = size_t(std::min<uint64_t>(count, 64));
            std::vector<char> bytes(limit);
            if (!Read(place, bytes.data(), limit)) {
                text += " ???2";
                return;
            }
            for (char c : bytes) {
                if (!c)
                    break;
                chars += c;
            }
            text += " = " + Quoted(chars);
            return;
        }
        text += " =";
        const int tag = dwarf_tag(&elementPeeled);
        const uint64_t shown = std::min<uint64_t>(count, 32);
        for (uint64_t i = 0; i < shown; ++i) {
            text += i ? "," : " ";
            const Place at = place.At(i * elementSize);
            if (tag == DW_TAG_base_type || tag == DW_TAG_enumeration_type) {
                text += Scalar(&elementPeeled, at, true);
            } else if (tag == DW_TAG_pointer_type) {
                uint64_t value = 0;
                text += !Read(at, &value, 8) ? std::string("???") : value ? Hex(value, 1) : std::string("NULL");
            } else {
                text += "{...}";
            }
        }
        if (count > shown)
            text += ",...";
    }

    CrashMemory* m_memory;
    Dwfl_Frame* m_frame;
    const CrashThreadState* m_state;
    bool m_first;
    Dwfl_Module* m_mod;
    uint64_t m_lookup;
    Dwarf_Addr m_bias;
    Dwarf_Die* m_function = nullptr;
    int m_lines = 0;
    // The addresses of the structures being written, outermost first.
    std::vector<uint64_t> m_printing;
};

// --- Frames ---

// From `scope` (which holds the address) inwards: the blocks and inlined functions that hold it, innermost first.
std::vector<Dwarf_Die> InnerScopes(Dwarf_Die scope, Dwarf_Addr address) {
    std::vector<Dwarf_Die> chain{scope};
    for (bool deeper = true; deeper;) {
        deeper = false;
        Dwarf_Die child;
        if (dwarf_child(&chain.back(), &child) != 0)
            break;
        do {
            const int tag = dwarf_tag(&child);
            if ((tag == DW_TAG_lexical_block || tag == DW_TAG_inlined_subroutine) &&
                dwarf_haspc(&child, address) == 1) {
                chain.push_back(child);
                deeper = true;
                break;
            }
        } while (dwarf_siblingof(&child, &child) == 0);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// The function that holds an address anywhere under `parent`, also one defined inside another function (a
// lambda's, inside a class local to its function), which the quick search does not look into.
bool FindFunction(Dwarf_Die* parent, Dwarf_Addr address, Dwarf_Die& found, int depth = 0) {
    Dwarf_Die child;
    if (depth > 32 || dwarf_child(parent, &child) != 0)
        return false;
    do {
        switch (dwarf_tag(&child)) {
        case DW_TAG_subprogram:
            if (dwarf_haspc(&child, address) == 1) {
                found = child;
                return true;
            }
            if (FindFunction(&child, address, found, depth + 1))
                return true;
            break;
        case DW_TAG_namespace:
        case DW_TAG_class_type:
        case DW_TAG_structure_type:
        case DW_TAG_union_type:
        case DW_TAG_lexical_block:
            if (FindFunction(&child, address, found, depth + 1))
                return true;
            break;
        default:
            break;
        }
    } while (dwarf_siblingof(&child, &child) == 0);
    return false;
}

// The scopes that hold an address, innermost first, up to and including the function the machine code belongs to:
// blocks, functions inlined into it, and the function itself.
std::vector<Dwarf_Die> ScopesAt(Dwarf_Die* unit, Dwarf_Addr address) {
    Dwarf_Die* scopes = nullptr;
    const int n = dwarf_getscopes(unit, address, &scopes);
    std::unique_ptr<Dwarf_Die, decltype(&std::free)> keep(n > 0 ? scopes : nullptr, &std::free);
    // The quick search stops at the innermost inlined function (past it, it lists the scopes of that function's
    // own definition): the function that holds it is among the scopes of its place in the tree.
    for (int i = 0; i < n; ++i) {
        const int tag = dwarf_tag(&scopes[i]);
        if (tag == DW_TAG_subprogram)
            return InnerScopes(scopes[i], address);
        if (tag != DW_TAG_inlined_subroutine)
            continue;
        Dwarf_Die* outer = nullptr;
        const int m = dwarf_getscopes_die(&scopes[i], &outer);
        std::unique_ptr<Dwarf_Die, decltype(&std::free)> keepOuter(m > 0 ? outer : nullptr, &std::free);
        for (int j = 0; j < m; ++j) {
            if (dwarf_tag(&outer[j]) == DW_TAG_subprogram)
                return InnerScopes(outer[j], address);
        }
        break;
    }
    // Not found by the quick search (a lambda's function, inside a class inside its function): the whole unit.
    Dwarf_Die function;
    return FindFunction(unit, address, function) ? InnerScopes(function, address) : std::vector<Dwarf_Die>();
}

// The declaration of a function: through the abstract instance of an inlined one, and the declaration in its class.
Dwarf_Die Declaration(Dwarf_Die function) {
    for (int i = 0; i < 4; ++i) {
        Dwarf_Attribute attr;
        Dwarf_Die next;
        if (dwarf_formref_die(dwarf_attr(&function, DW_AT_abstract_origin, &attr), &next) ||
            dwarf_formref_die(dwarf_attr(&function, DW_AT_specification, &attr), &next))
            function = next;
        else
            break;
    }
    return function;
}

// The name of a function of the debugging information (an inlined one's, which has no symbol of its own): the
// symbol's name demangled, else its namespaces and classes, its name and its parameters' types.
std::string FunctionName(Dwarf_Die* function) {
    Dwarf_Attribute attr;
    const char* linkage = dwarf_formstring(dwarf_attr_integrate(function, DW_AT_linkage_name, &attr));
    if (!linkage)
        linkage = dwarf_formstring(dwarf_attr_integrate(function, DW_AT_MIPS_linkage_name, &attr));
    if (linkage)
        return Demangled(linkage);
    const char* name = NameOf(function);
    if (!name)
        return std::string();
    Dwarf_Die declaration = Declaration(*function);
    std::string qualified = name;
    Dwarf_Die* outer = nullptr;
    const int n = dwarf_getscopes_die(&declaration, &outer);
    std::unique_ptr<Dwarf_Die, decltype(&std::free)> keep(n > 0 ? outer : nullptr, &std::free);
    for (int i = 1; i < n; ++i) {
        const int tag = dwarf_tag(&outer[i]);
        if (tag != DW_TAG_namespace && tag != DW_TAG_class_type && tag != DW_TAG_structure_type &&
            tag != DW_TAG_union_type)
            continue;
        const char* scope = dwarf_diename(&outer[i]);
        qualified = std::string(scope ? scope : "(anonymous namespace)") + "::" + qualified;
    }
    std::string parameters;
    Dwarf_Die child;
    if (dwarf_child(&declaration, &child) == 0) {
        do {
            if (dwarf_tag(&child) != DW_TAG_formal_parameter || dwarf_attr(&child, DW_AT_artificial, &attr))
                continue;
            Dwarf_Die typeMem;
            parameters += (parameters.empty() ? "" : ", ") + TypeName(TypeOf(&child, &typeMem));
        } while (dwarf_siblingof(&child, &child) == 0);
    }
    return qualified + "(" + parameters + ")";
}

// " (<file>,<line>)" of the call an inlined function stands for.
std::string CallLine(Dwarf_Die* unit, Dwarf_Die* inlined) {
    Dwarf_Files* files = nullptr;
    size_t count = 0;
    const uint64_t file = Unsigned(inlined, DW_AT_call_file, ~uint64_t(0));
    const uint64_t line = Unsigned(inlined, DW_AT_call_line, 0);
    if (file == ~uint64_t(0) || dwarf_getsrcfiles(unit, &files, &count) != 0 || file >= count)
        return std::string();
    const char* name = dwarf_filesrc(files, size_t(file), nullptr, nullptr);
    return name ? " (" + SourceFile(unit, name) + "," + std::to_string(line) + ")" : std::string();
}

// Writes frames and their variables, grouped by module.
class StackText {
public:
    StackText(const CrashThreadState* state, CrashMemory* memory)
        : m_state(state), m_memory(memory), m_start(std::chrono::steady_clock::now()) {}

    bool Full() const { return m_listed >= kCrashStackFrames; }
    int Listed() const { return m_listed; }
    std::string& Text() { return m_text; }

    // One machine frame: its inlined functions and itself. `frame` is null when there are no registers to read
    // variables with.
    void Add(Dwfl* dwfl, uint64_t address, uint64_t lookup, Dwfl_Frame* frame, bool first) {
        Dwfl_Module* mod = dwfl_addrmodule(dwfl, lookup);
        const char* path =
            mod ? dwfl_module_info(mod, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) : nullptr;
        if (!path || !*path)
            return;
        if (path != m_previousPath) {
            if (m_listed)
                m_text += "\r\n";
            m_text += std::string(path) + ":\r\n";
            m_previousPath = path;
        }
        const std::string symbol = SymbolName(mod, lookup);
        Dwarf_Addr bias = 0;
        Dwarf_Die* unit = dwfl_module_addrdie(mod, lookup, &bias);
        std::vector<Dwarf_Die> scopes = unit ? ScopesAt(unit, lookup - bias) : std::vector<Dwarf_Die>();
        if (scopes.empty()) {
            m_text += "* " + FrameHead(address, symbol, LineOf(mod, lookup));
            ++m_listed;
            return;
        }
        Dwarf_Die* function = &scopes.back();
        const bool readVariables = frame && m_memory && m_text.size() < kTextBudget &&
                                   std::chrono::steady_clock::now() - m_start < kVariableTime;
        FrameReader reader(m_memory, frame, m_state, first, mod, lookup, bias);
        if (dwarf_tag(function) == DW_TAG_subprogram)
            reader.SetFunction(function);
        std::string line = LineOf(mod, lookup);
        size_t from = 0;
        while (from < scopes.size() && !Full()) {
            // One function: its blocks and itself.
            size_t to = from;
            while (to + 1 < scopes.size() && dwarf_tag(&scopes[to]) != DW_TAG_inlined_subroutine &&
                   dwarf_tag(&scopes[to]) != DW_TAG_subprogram)
                ++to;
            Dwarf_Die* owner = &scopes[to];
            const bool inlined = dwarf_tag(owner) == DW_TAG_inlined_subroutine;
            std::string name = inlined || symbol.empty() ? FunctionName(owner) : symbol;
            std::string variables;
            if (readVariables) {
                variables += List(reader, owner, true);
                for (size_t i = to + 1; i-- > from;)
                    variables += List(reader, &scopes[i], false);
            }
            m_text += (variables.empty() ? "* " : "+ ") + FrameHead(address, name, line) + variables;
            ++m_listed;
            if (inlined)
                line = CallLine(unit, owner);
            from = to + 1;
        }
    }

private:
    // The parameters (of a function) or the local variables (of a function or block) declared in `scope`.
    std::string List(FrameReader& reader, Dwarf_Die* scope, bool parameters) {
        std::string text;
        Dwarf_Die child;
        if (dwarf_child(scope, &child) != 0)
            return text;
        do {
            const int tag = dwarf_tag(&child);
            if (tag != (parameters ? DW_TAG_formal_parameter : DW_TAG_variable))
                continue;
            Dwarf_Attribute attr;
            if (dwarf_attr(&child, DW_AT_declaration, &attr))
                continue;
            if (m_text.size() + text.size() >= kTextBudget)
                break;
            text += reader.Variable(&child, parameters);
        } while (dwarf_siblingof(&child, &child) == 0);
        return text;
    }

    const CrashThreadState* m_state;
    CrashMemory* m_memory;
    std::chrono::steady_clock::time_point m_start;
    std::string m_text;
    std::string m_previousPath;
    int m_listed = 0;
};

// The walk from the crashed thread's registers, with the memory the crash handler hands over.
struct Walk {
    pid_t pid;
    const CrashThreadState* state;
    CrashMemory* memory;
    StackText* text;
    uint64_t frameIndex = 0;
};

pid_t NextThread(Dwfl*, void* arg, void** threadArg) {
    if (*threadArg)
        return 0;
    *threadArg = arg;
    return static_cast<Walk*>(arg)->pid;
}

bool MemoryRead(Dwfl*, Dwarf_Addr address, Dwarf_Word* result, void* arg) {
    return static_cast<Walk*>(arg)->memory->Read(address, result, sizeof(*result));
}

bool SetInitialRegisters(Dwfl_Thread* thread, void* arg) {
    const CrashThreadState* state = static_cast<Walk*>(arg)->state;
    // The known registers in runs of consecutive numbers.
    int first = -1;
    for (int i = 0; i <= kCrashRegisters; ++i) {
        const bool known = i < kCrashRegisters && (state->known & (uint64_t(1) << i));
        if (known && first < 0)
            first = i;
        if (!known && first >= 0) {
            Dwarf_Word regs[kCrashRegisters];
            for (int r = first; r < i; ++r)
                regs[r - first] = state->regs[r];
            if (!dwfl_thread_state_registers(thread, first, unsigned(i - first), regs))
                return false;
            first = -1;
        }
    }
    dwfl_thread_state_register_pc(thread, state->regs[kCrashRegisters - 1]);
    return true;
}

int OnFrame(Dwfl_Frame* frame, void* arg) {
    Walk& walk = *static_cast<Walk*>(arg);
    Dwarf_Addr pc = 0;
    bool activation = false;
    if (!dwfl_frame_pc(frame, &pc, &activation))
        return DWARF_CB_ABORT;
    const uint64_t index = walk.frameIndex++;
    if (index < walk.state->skipFrames)
        return DWARF_CB_OK;
    // A return address points after its call, which may be the first byte of the next line or function.
    const uint64_t lookup = activation || pc == 0 ? pc : pc - 1;
    Dwfl* dwfl = dwfl_thread_dwfl(dwfl_frame_thread(frame));
    walk.text->Add(dwfl, pc, lookup, frame, index == 0);
    return walk.text->Full() ? DWARF_CB_ABORT : DWARF_CB_OK;
}

} // namespace

bool CrashExchange(int fd, void* data, size_t size, bool sending) {
    uint8_t* at = static_cast<uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = sending ? ::send(fd, at, size, MSG_NOSIGNAL) : ::read(fd, at, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        size -= size_t(n);
    }
    return true;
}

bool HandedCrashMemory::Read(uint64_t address, void* out, size_t size) {
    uint8_t* to = static_cast<uint8_t*>(out);
    while (size > 0) {
        const uint64_t page = address & ~(kCrashMemoryBlock - 1);
        const std::vector<uint8_t>& bytes = Page(page);
        const size_t offset = size_t(address - page);
        if (offset >= bytes.size())
            return false;
        const size_t n = std::min(size, bytes.size() - offset);
        std::memcpy(to, bytes.data() + offset, n);
        to += n;
        address += n;
        size -= n;
        if (size > 0 && bytes.size() < kCrashMemoryBlock)
            return false;
    }
    return true;
}

const std::vector<uint8_t>& HandedCrashMemory::Page(uint64_t page) {
    auto found = m_pages.find(page);
    if (found != m_pages.end())
        return found->second;
    static const std::vector<uint8_t> kNone;
    if (m_broken || m_pages.size() >= kMaxPages)
        return kNone;
    auto exchange = [this](void* data, size_t size, bool sending) { return CrashExchange(m_fd, data, size, sending); };
    CrashMemoryRequest request{page, kCrashMemoryBlock};
    int64_t count = 0;
    std::vector<uint8_t> bytes;
    if (!exchange(&request, sizeof(request), true) || !exchange(&count, sizeof(count), false) || count < 0 ||
        uint64_t(count) > kCrashMemoryBlock) {
        m_broken = true;
        return kNone;
    }
    bytes.resize(size_t(count));
    if (count > 0 && !exchange(bytes.data(), bytes.size(), false)) {
        m_broken = true;
        return kNone;
    }
    return m_pages.emplace(page, std::move(bytes)).first->second;
}

std::string DescribeCrashStack(pid_t pid, const CrashThreadState* state, CrashMemory* memory,
                               const std::vector<uint64_t>& addresses, bool firstIsFault, std::string* error) {
    char* debuginfoPath = nullptr;
    const Dwfl_Callbacks callbacks = {dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr, &debuginfoPath};
    std::unique_ptr<Dwfl, decltype(&dwfl_end)> dwfl(dwfl_begin(&callbacks), &dwfl_end);
    if (!dwfl) {
        if (error)
            *error = dwfl_errmsg(-1);
        return std::string();
    }
    dwfl_report_begin(dwfl.get());
    const int reported = dwfl_linux_proc_report(dwfl.get(), pid);
    if (dwfl_report_end(dwfl.get(), nullptr, nullptr) != 0 || reported != 0) {
        if (error)
            *error = reported > 0 ? std::string("cannot read the module map: ") + std::strerror(reported)
                                  : std::string(dwfl_errmsg(-1));
        return std::string();
    }

    std::unique_ptr<StackText> stack;
    if (state && memory && state->known) {
        static const Dwfl_Thread_Callbacks threadCallbacks = {NextThread,          nullptr, MemoryRead,
                                                              SetInitialRegisters, nullptr, nullptr};
        stack = std::make_unique<StackText>(state, memory);
        Walk walk{pid, state, memory, stack.get()};
        if (dwfl_attach_state(dwfl.get(), nullptr, pid, &threadCallbacks, &walk))
            dwfl_getthread_frames(dwfl.get(), pid, OnFrame, &walk);
        if (!stack->Listed())
            stack.reset();
    }
    if (!stack) {
        // Without registers: the frames the crashed process found itself, named without their variables.
        stack = std::make_unique<StackText>(nullptr, nullptr);
        for (size_t i = 0; i < addresses.size() && !stack->Full(); ++i) {
            const uint64_t address = addresses[i];
            const uint64_t lookup = (i == 0 && firstIsFault) || address == 0 ? address : address - 1;
            stack->Add(dwfl.get(), address, lookup, nullptr, i == 0);
        }
    }
    std::string text = std::move(stack->Text());

    std::vector<Module> modules;
    dwfl_getmodules(
        dwfl.get(),
        [](Dwfl_Module* mod, void**, const char* name, Dwarf_Addr, void* arg) -> int {
            // The map also names data files (fonts, caches, locales); only programs and libraries are modules.
            Dwarf_Addr bias = 0;
            if (!dwfl_module_getelf(mod, &bias))
                return DWARF_CB_OK;
            Dwarf_Addr start = 0;
            Dwarf_Addr end = 0;
            dwfl_module_info(mod, nullptr, &start, &end, nullptr, nullptr, nullptr, nullptr);
            static_cast<std::vector<Module>*>(arg)->push_back({start, end, ModuleName(name)});
            return DWARF_CB_OK;
        },
        &modules, 0);
    std::sort(modules.begin(), modules.end(), [](const Module& a, const Module& b) { return a.start < b.start; });
    text += "\r\nModules:\r\n";
    for (const Module& m : modules)
        text += Hex(m.start, 12) + "-" + Hex(m.end, 12) + " " + m.path + "\r\n";
    return text;
}
