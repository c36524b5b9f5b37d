#pragma once

namespace lw {

// The name the engine reports for our page cipher (PRAGMA cipher_provider).
inline constexpr const char* kEngineCipherName = "lockwell-openssl";

// Makes the connections keyed from now on encrypt and authenticate their
// pages through our own cipher instead of the engine's stock one. Both are
// AES-256-CBC and HMAC-SHA1 from OpenSSL, byte for byte the same file format;
// ours keeps each key's prepared state (the AES key schedule, the HMAC's
// inner and outer hashes) for the next page, where the stock one sets up
// and tears down both for every page it reads or writes. Called before every
// key (the engine drops its cipher when its last keyed connection closes);
// a connection that was keyed in between uses the stock cipher, which reads
// and writes the same files.
void UseEngineCipher();

} // namespace lw
