/*
 * Finds entries of the driver kind table by code or by exact, case-sensitive name; a miss gives
 * null, -1 or "Unknown" rather than an error.
 */
#include "debug/driver_kinds.h"

const DriverKind* FindDriverKind(int code) {
    for (const DriverKind& kind : kDriverKinds) {
        if (kind.code == code) {
            return &kind;
        }
    }
    return nullptr;
}

int DriverKindCode(std::string_view name) {
    for (const DriverKind& kind : kDriverKinds) {
        if (name == kind.name) {
            return kind.code;
        }
    }
    return -1;
}

const char* DriverKindName(int code) {
    const DriverKind* kind = FindDriverKind(code);
    return kind != nullptr ? kind->name : "Unknown";
}
