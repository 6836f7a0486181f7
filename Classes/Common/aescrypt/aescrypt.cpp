/*
 * Encrypts a stream into a password-protected AES container, reads such a container back into
 * memory, and turns UTF-8 password text into UTF-16LE bytes. Two layers of keys are at work: the
 * password and the outer IV give a derived key, which in version 2 only wraps a random body IV and
 * body key, and the body is encrypted under those. Each layer has its own HMAC over the
 * ciphertext, and reading checks a layer before decrypting it. The functions share no state: keys
 * live in local arrays, so an added early return has to wipe the ones still in use.
 */
#include "aescrypt.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <iconv.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/DeviceClock.h"

namespace {

// A 32-byte key fills two AES blocks, so an IV and a key together are handled as three blocks, 48
// bytes in all.
const size_t kBlock = 16;
const size_t kKey = 32;
const size_t kHmac = 32;
// Part of the format: with another count the derived key differs and existing containers fail
// their HMAC check.
const int kStretchRounds = 8192;
// A container larger than this is not an account file.
const size_t kMaxContainer = 16u << 20;

typedef std::vector<unsigned char> Bytes;

// The key of the encrypted key block: the IV and 16 zero bytes, then 8192
// times the SHA-256 of (digest, password).
bool deriveKey(const unsigned char* iv, const unsigned char* passwd, int passlen, unsigned char* key)
{
    // The array is both the start value and the running state, as kKey is also the size of a
    // SHA-256 digest.
    unsigned char digest[kKey];
    memset(digest, 0, sizeof(digest));
    memcpy(digest, iv, kBlock);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool ok = ctx != nullptr;
    // Each round hashes the result of the one before. `ok` ends the loop at the first failure, so
    // `key` is written only after all 8192 rounds went through.
    for (int i = 0; ok && i < kStretchRounds; ++i) {
        unsigned int size = 0;
        ok = EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) && EVP_DigestUpdate(ctx, digest, kKey)
             && EVP_DigestUpdate(ctx, passwd, (size_t)passlen) && EVP_DigestFinal_ex(ctx, digest, &size)
             && size == kKey;
    }
    // Freeing a null context does nothing in OpenSSL, so a failed allocation needs no path of its
    // own.
    EVP_MD_CTX_free(ctx);
    if (ok)
        memcpy(key, digest, kKey);
    OPENSSL_cleanse(digest, sizeof(digest));
    return ok;
}

// AES-256 on single blocks; CBC chaining is done by the callers.
class BlockCipher
{
public:
    // ECB treats each block on its own, which leaves the XOR with the previous block to the
    // caller. The key schedule is built inside the context here, so the caller may wipe its key
    // array once the object exists.
    BlockCipher(const unsigned char* key, bool encrypt) : m_ctx(EVP_CIPHER_CTX_new()), m_ok(false)
    {
        if (m_ctx && EVP_CipherInit_ex(m_ctx, EVP_aes_256_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0)) {
            // With padding on, OpenSSL holds back a block when decrypting, and run would see n ==
            // 0 instead of 16.
            EVP_CIPHER_CTX_set_padding(m_ctx, 0);
            m_ok = true;
        }
    }
    ~BlockCipher() { EVP_CIPHER_CTX_free(m_ctx); }
    bool ok() const { return m_ok; }
    // `in` must give and `out` must hold 16 bytes. A constructor that failed shows up here as
    // false, so callers need only check this result.
    bool run(const unsigned char* in, unsigned char* out)
    {
        int n = 0;
        return m_ok && EVP_CipherUpdate(m_ctx, out, &n, in, (int)kBlock) && n == (int)kBlock;
    }

private:
    EVP_CIPHER_CTX* m_ctx;
    bool m_ok;
};

bool hmacSha256(const unsigned char* key, const unsigned char* data, size_t length, unsigned char* out)
{
    unsigned int size = 0;
    // An empty vector may have a null data(), and the reader passes null for an empty body. This
    // byte gives a valid address, and with length 0 it is not part of the hash.
    static const unsigned char kNothing = 0;
    return HMAC(EVP_sha256(), key, (int)kKey, length ? data : &kNothing, length, out, &size) && size == kHmac;
}

bool writeAll(FILE* out, const void* data, size_t length)
{
    return length == 0 || fwrite(data, 1, length, out) == length;
}

// SHA-256 over `prefix` and 256 reads of 32 bytes from the random source; the
// first 16 bytes of the digest. -1 when a read comes short (its count in `got`).
int randomPart(FILE* random, const unsigned char* prefix, size_t prefixLength, unsigned char* out, size_t& got)
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // `got` is set only by the reads below, so callers set it to 0 beforehand for a failure at
    // this point.
    if (!ctx || !EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr)) {
        EVP_MD_CTX_free(ctx);
        return -1;
    }
    if (prefixLength)
        EVP_DigestUpdate(ctx, prefix, prefixLength);
    unsigned char buffer[32];
    for (int i = 0; i < 256; ++i) {
        got = fread(buffer, 1, sizeof(buffer), random);
        if (got < sizeof(buffer)) {
            EVP_MD_CTX_free(ctx);
            return -1;
        }
        EVP_DigestUpdate(ctx, buffer, sizeof(buffer));
    }
    unsigned char digest[32];
    unsigned int size = 0;
    bool ok = EVP_DigestFinal_ex(ctx, digest, &size) && size == 32;
    EVP_MD_CTX_free(ctx);
    if (!ok)
        return -1;
    memcpy(out, digest, kBlock);
    OPENSSL_cleanse(digest, sizeof(digest));
    OPENSSL_cleanse(buffer, sizeof(buffer));
    return 0;
}

// Reads everything of `in` up to kMaxContainer + 1 bytes. False on a read error.
bool readAll(FILE* in, Bytes& out)
{
    unsigned char chunk[4096];
    for (;;) {
        // The size is tested after a chunk is appended, so an oversized input returns true with up
        // to 4096 bytes beyond the limit. The caller has to compare the size itself.
        size_t n = fread(chunk, 1, sizeof(chunk), in);
        out.insert(out.end(), chunk, chunk + n);
        if (out.size() > kMaxContainer)
            return true;
        if (n < sizeof(chunk))
            return !ferror(in);
    }
}

void report(const char* message)
{
    fprintf(stderr, "%s\n", message);
}

}  // namespace

// Writes header and extensions, outer IV, key block, its HMAC, body blocks, modulo byte and body
// HMAC, in that order. An empty input gives 164 + 16 + 48 + 32 + 0 + 1 + 32 = 293 bytes. Output is
// written as the work goes on, so after -1 `out` may hold the start of a container, which is of no
// use. Neither `in` nor `out` is closed here.
int encrypt_stream(FILE* in, FILE* out, const unsigned char* passwd, int passlen)
{
    if (!in || !out || !passwd || passlen < 0)
        return -1;
    FILE* random = fopen("/dev/urandom", "r");
    if (!random) {
        perror("Error open /dev/urandom:");
        return -1;
    }

    // Body IV (16 bytes) and body key (32 bytes).
    unsigned char ivKey[48];
    // Part 0 becomes the body IV, parts 1 and 2 the two halves of the body key; each comes from
    // its own 8192 random bytes.
    for (int part = 0; part < 3; ++part) {
        size_t got = 0;
        if (randomPart(random, nullptr, 0, ivKey + part * kBlock, got) != 0) {
            fprintf(stderr, "Error: Couldn't read from /dev/urandom : %d\n", (int)got);
            fclose(random);
            OPENSSL_cleanse(ivKey, sizeof(ivKey));
            return -1;
        }
    }

    // The fourth byte is the version. The fifth is 0 because in version 2 the size of the last
    // block follows the body; the reader takes it from here only for version 0.
    static const unsigned char kHeader[5] = {'A', 'E', 'S', 2, 0};
    // 0x0019 is 25: 11 bytes of tag name with its zero byte and 14 bytes of creator text. If
    // kCreator changes length, this must change too, or the reader loses its place among the
    // extensions.
    static const unsigned char kCreatedByLength[2] = {0x00, 0x19};
    static const char kCreatedBy[11] = "CREATED_BY";  // with its zero byte
    static const char kCreator[] = "aescrypt 3.06a";
    // 0x0080 is 128, the size of the zero-filled extension after it. The zero length in kEnd then
    // ends the list.
    static const unsigned char kContainerLength[2] = {0x00, 0x80};
    static const unsigned char kContainer[128] = {0};
    static const unsigned char kEnd[2] = {0x00, 0x00};
    int failure = 0;
    const char* message = nullptr;
    if (!writeAll(out, kHeader, sizeof(kHeader)))
        message = "Error: Could not write out header data";
    else if (!writeAll(out, kCreatedByLength, 2))
        message = "Error: Could not write tag to AES file (1)";
    else if (!writeAll(out, kCreatedBy, sizeof(kCreatedBy)))
        message = "Error: Could not write tag to AES file (2)";
    else if (!writeAll(out, kCreator, sizeof(kCreator) - 1))
        message = "Error: Could not write tag to AES file (3)";
    else if (!writeAll(out, kContainerLength, 2))
        message = "Error: Could not write tag to AES file (4)";
    else if (!writeAll(out, kContainer, sizeof(kContainer)))
        message = "Error: Could not write tag to AES file (5)";
    else if (!writeAll(out, kEnd, 2))
        message = "Error: Could not write tag to AES file (6)";
    if (message) {
        report(message);
        fclose(random);
        OPENSSL_cleanse(ivKey, sizeof(ivKey));
        return -1;
    }

    // Outer IV: time and process id (8 bytes each, least significant first)
    // and more from the random source.
    unsigned char seed[16];
    // With a time of 0x0102, seed[0] is 0x02 and seed[1] is 0x01.
    uint64_t now = (uint64_t)DeviceClock::now();
    uint64_t pid = (uint64_t)getpid();
    for (int i = 0; i < 8; ++i) {
        seed[i] = (unsigned char)(now >> (8 * i));
        seed[8 + i] = (unsigned char)(pid >> (8 * i));
    }
    unsigned char iv[kBlock];
    size_t got = 0;
    failure = randomPart(random, seed, sizeof(seed), iv, got);
    // The outer IV was the last use of the random source, so one close here serves both success
    // and failure.
    fclose(random);
    if (failure != 0) {
        report("Error: Couldn't read from /dev/random");
        OPENSSL_cleanse(ivKey, sizeof(ivKey));
        return -1;
    }
    if (!writeAll(out, iv, kBlock)) {
        report("Error: Could not write out initialization vector");
        OPENSSL_cleanse(ivKey, sizeof(ivKey));
        return -1;
    }

    unsigned char key[kKey];
    if (!deriveKey(iv, passwd, passlen, key)) {
        OPENSSL_cleanse(ivKey, sizeof(ivKey));
        return -1;
    }

    // The body IV and key, encrypted under the derived key from the outer IV.
    unsigned char keyBlock[48];
    {
        // CBC by hand: each plain block is XORed with the cipher block before it, or with the
        // outer IV for the first, and then encrypted.
        BlockCipher cipher(key, true);
        const unsigned char* previous = iv;
        for (int part = 0; part < 3; ++part) {
            unsigned char buffer[kBlock];
            for (size_t i = 0; i < kBlock; ++i)
                buffer[i] = (unsigned char)(ivKey[part * kBlock + i] ^ previous[i]);
            if (!cipher.run(buffer, keyBlock + part * kBlock)) {
                OPENSSL_cleanse(ivKey, sizeof(ivKey));
                OPENSSL_cleanse(key, sizeof(key));
                return -1;
            }
            previous = keyBlock + part * kBlock;
        }
    }
    unsigned char mac[kHmac];
    // The HMAC covers the encrypted bytes, so the reader can tell a wrong password before it
    // decrypts anything.
    bool macOk = hmacSha256(key, keyBlock, sizeof(keyBlock), mac);
    OPENSSL_cleanse(key, sizeof(key));
    if (!macOk) {
        OPENSSL_cleanse(ivKey, sizeof(ivKey));
        return -1;
    }
    if (!writeAll(out, keyBlock, sizeof(keyBlock))) {
        report("Error: Could not write iv_key data");
        OPENSSL_cleanse(ivKey, sizeof(ivKey));
        return -1;
    }
    if (!writeAll(out, mac, sizeof(mac))) {
        report("Error: Could not write iv_key HMAC");
        OPENSSL_cleanse(ivKey, sizeof(ivKey));
        return -1;
    }

    // The body under the body key, chained from the body IV.
    unsigned char bodyKey[kKey];
    unsigned char previous[kBlock];
    memcpy(previous, ivKey, kBlock);
    memcpy(bodyKey, ivKey + kBlock, kKey);
    OPENSSL_cleanse(ivKey, sizeof(ivKey));
    BlockCipher cipher(bodyKey, true);
    // The ciphertext is kept as well as written, because the HMAC is computed in one call at the
    // end. Memory use grows with the input.
    Bytes body;
    unsigned char buffer[kBlock];
    memset(buffer, 0, sizeof(buffer));
    size_t lastCount = 0;
    for (;;) {
        // An input of 20 bytes gives n = 16 and then 4, which ends the loop below; 32 bytes give
        // 16, 16 and then 0.
        size_t n = fread(buffer, 1, kBlock, in);
        if (n == 0) {
            if (ferror(in)) {
                report("Error: Couldn't read input file");
                OPENSSL_cleanse(bodyKey, sizeof(bodyKey));
                return -1;
            }
            break;
        }
        // A short last read is padded with zero bytes.
        if (n < kBlock)
            memset(buffer + n, 0, kBlock - n);
        for (size_t i = 0; i < kBlock; ++i)
            buffer[i] ^= previous[i];
        // The cipher block goes straight into `previous`, which makes it both the output and the
        // chaining value for the next round.
        if (!cipher.run(buffer, previous)) {
            OPENSSL_cleanse(bodyKey, sizeof(bodyKey));
            return -1;
        }
        if (!writeAll(out, previous, kBlock)) {
            report("Error: Could not write to output file");
            OPENSSL_cleanse(bodyKey, sizeof(bodyKey));
            return -1;
        }
        body.insert(body.end(), previous, previous + kBlock);
        lastCount = n;
        if (n < kBlock)
            break;
    }
    OPENSSL_cleanse(buffer, sizeof(buffer));
    // The count of real bytes in the last block: 4 for 20 bytes of input. A full block gives 16 &
    // 0x0F = 0, so 0 means that nothing is cut off; an empty input stores 0 too.
    unsigned char modulo = (unsigned char)(lastCount & 0x0F);
    if (!writeAll(out, &modulo, 1)) {
        report("Error: Could not write the file size modulo");
        OPENSSL_cleanse(bodyKey, sizeof(bodyKey));
        return -1;
    }
    // Hashes the cipher blocks alone, without the modulo byte; the reader must hash the same
    // range.
    macOk = hmacSha256(bodyKey, body.data(), body.size(), mac);
    OPENSSL_cleanse(bodyKey, sizeof(bodyKey));
    if (!macOk || !writeAll(out, mac, sizeof(mac))) {
        report("Error: Could not write the file HMAC");
        return -1;
    }
    return 0;
}

// Loads the whole container first, since the end of the body is known only from the file size.
// Every advance of `pos` follows a check that enough bytes are left, which keeps the unsigned
// `file.size() - pos` from wrapping. `length` is set to 0 at the start and so stays 0 on each null
// return.
char* decrypt_streamTobuffer(FILE* in, const unsigned char* passwd, int passlen, size_t* length)
{
    if (length)
        *length = 0;
    if (!in || !passwd || passlen < 0)
        return nullptr;
    Bytes file;
    if (!readAll(in, file)) {
        perror("Error reading the file header:");
        return nullptr;
    }
    if (file.size() > kMaxContainer) {
        report("Error: Input file is corrupt (1:0).");
        return nullptr;
    }
    size_t pos = 0;
    if (file.size() < 5) {
        report("Error: Input file is too short.");
        return nullptr;
    }
    if (file[0] != 'A' || file[1] != 'E' || file[2] != 'S') {
        fprintf(stderr, "Error: Bad file header (not aescrypt file or is corrupted? [%x, %x, %x])\n", file[0],
                file[1], file[2]);
        return nullptr;
    }
    const int version = file[3];
    if (version > 2) {
        fprintf(stderr, "Error: Unsupported AES file version: %d\n", version);
        return nullptr;
    }
    // Version 0 has no modulo byte behind the body and keeps the size of the last block in the
    // header; for later versions this is replaced further down.
    size_t lastSize = version == 0 ? (size_t)(file[4] & 0x0F) : 0;
    pos = 5;
    if (version == 2) {
        for (;;) {
            if (file.size() - pos < 2) {
                report("Error: Input file is too short.");
                return nullptr;
            }
            // Lengths are stored high byte first: 0x00 0x19 is 25. The content is skipped unread.
            // For a file from encrypt_stream the walk goes over 25 and 128 bytes and leaves `pos`
            // at 164.
            size_t extension = ((size_t)file[pos] << 8) | file[pos + 1];
            pos += 2;
            if (extension == 0)
                break;
            if (file.size() - pos < extension) {
                report("Error: Input file is too short.");
                return nullptr;
            }
            pos += extension;
        }
    }
    if (file.size() - pos < kBlock) {
        report("Error: Input file is too short.");
        return nullptr;
    }
    // Points into `file`, which must not grow or be changed while `iv` and the later block
    // pointers are in use.
    const unsigned char* iv = &file[pos];
    pos += kBlock;
    unsigned char key[kKey];
    if (!deriveKey(iv, passwd, passlen, key))
        return nullptr;

    unsigned char bodyKey[kKey];
    unsigned char previous[kBlock];
    if (version >= 1) {
        if (file.size() - pos < 48 + kHmac) {
            report("Error: Input file is too short.");
            OPENSSL_cleanse(key, sizeof(key));
            return nullptr;
        }
        unsigned char mac[kHmac];
        bool macOk = hmacSha256(key, &file[pos], 48, mac);
        // A wrong password gives another derived key and ends here, just like a changed key block,
        // so one message covers both. CRYPTO_memcmp takes the same time wherever the bytes differ.
        if (!macOk || CRYPTO_memcmp(mac, &file[pos + 48], kHmac) != 0) {
            report("Error: Message has been altered or password is incorrect");
            OPENSSL_cleanse(key, sizeof(key));
            return nullptr;
        }
        unsigned char ivKey[48];
        BlockCipher cipher(key, false);
        const unsigned char* chain = iv;
        bool ok = true;
        for (int part = 0; ok && part < 3; ++part) {
            // The plain block goes to ivKey and the cipher block in `file` stays intact, because
            // the next part is XORed with it.
            const unsigned char* block = &file[pos + part * kBlock];
            ok = cipher.run(block, ivKey + part * kBlock);
            for (size_t i = 0; ok && i < kBlock; ++i)
                ivKey[part * kBlock + i] ^= chain[i];
            chain = block;
        }
        OPENSSL_cleanse(key, sizeof(key));
        if (!ok) {
            OPENSSL_cleanse(ivKey, sizeof(ivKey));
            return nullptr;
        }
        memcpy(previous, ivKey, kBlock);
        memcpy(bodyKey, ivKey + kBlock, kKey);
        OPENSSL_cleanse(ivKey, sizeof(ivKey));
        pos += 48 + kHmac;
    } else {
        // Version 0 has no key block: the derived key and the outer IV serve the body directly.
        memcpy(previous, iv, kBlock);
        memcpy(bodyKey, key, kKey);
        OPENSSL_cleanse(key, sizeof(key));
    }

    // What is left: 16n cipher bytes, the modulo byte (versions 1 and 2) and
    // the HMAC.
    const size_t trailer = (version == 0 ? 0 : 1) + kHmac;
    size_t rest = file.size() - pos;
    if (rest < trailer) {
        fprintf(stderr, "Error: Input file is corrupt (1:%d).\n", (int)rest);
        OPENSSL_cleanse(bodyKey, sizeof(bodyKey));
        return nullptr;
    }
    // With version 2 and 81 bytes left, 81 - 33 = 48 is three whole blocks; 80 bytes left would
    // give 47 and be refused.
    if ((rest - trailer) % kBlock != 0) {
        fprintf(stderr, "Error: Input file is corrupt (3:%d).\n", (int)((rest - trailer) % kBlock));
        OPENSSL_cleanse(bodyKey, sizeof(bodyKey));
        return nullptr;
    }
    const size_t cipherLength = rest - trailer;
    if (version >= 1)
        lastSize = file[pos + cipherLength] & 0x0F;
    // Without a block there is nothing to shorten. Past this check, a nonzero lastSize means at
    // least 16 cipher bytes, so plainLength cannot wrap.
    if (cipherLength == 0 && lastSize != 0) {
        report("Error: Input file is corrupt (2).");
        OPENSSL_cleanse(bodyKey, sizeof(bodyKey));
        return nullptr;
    }
    unsigned char mac[kHmac];
    // For versions 1 and 2 the password was already proven by the key block, so a mismatch here is
    // told as an altered message only.
    bool macOk = hmacSha256(bodyKey, cipherLength ? &file[pos] : nullptr, cipherLength, mac);
    if (!macOk || CRYPTO_memcmp(mac, &file[file.size() - kHmac], kHmac) != 0) {
        report(version == 0 ? "Error: Message has been altered or password is incorrect"
                            : "Error: Message has been altered and should not be trusted");
        OPENSSL_cleanse(bodyKey, sizeof(bodyKey));
        return nullptr;
    }

    BlockCipher cipher(bodyKey, false);
    OPENSSL_cleanse(bodyKey, sizeof(bodyKey));
    size_t plainLength = cipherLength;
    // Cipher bytes of 48 with lastSize 5 give 48 - 16 + 5 = 37 plain bytes; lastSize 0 leaves 48.
    if (cipherLength && lastSize)
        plainLength = cipherLength - kBlock + lastSize;
    char* plain = new char[plainLength + 1];
    unsigned char block[kBlock];
    size_t written = 0;
    for (size_t off = 0; off < cipherLength; off += kBlock) {
        if (!cipher.run(&file[pos + off], block)) {
            OPENSSL_cleanse(plain, plainLength + 1);
            delete[] plain;
            return nullptr;
        }
        for (size_t i = 0; i < kBlock; ++i)
            block[i] ^= previous[i];
        // The cipher block is the chaining value for the next one, so it is copied only after
        // `previous` has been used.
        memcpy(previous, &file[pos + off], kBlock);
        // Only the final block can be shortened, which drops the zero bytes added in encryption
        // and makes `written` end equal to plainLength.
        size_t take = off + kBlock == cipherLength && lastSize ? lastSize : kBlock;
        memcpy(plain + written, block, take);
        written += take;
    }
    OPENSSL_cleanse(block, sizeof(block));
    // The plaintext may itself contain zero bytes, so binary content needs `length` rather than
    // strlen.
    plain[written] = '\0';
    if (length)
        *length = written;
    return plain;
}

// Gives the bytes and the length that the other two functions take as `passwd` and `passlen`.
// "abc" becomes 6 bytes and an empty text returns 0. No terminating zero is added.
int passwd_to_utf16(const char* in, int inlen, int maxlen, char* out)
{
    if (!in || !out || inlen < 0 || maxlen < 0)
        return -1;
    // The client's texts are UTF-8.
    iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
    if (cd == (iconv_t)-1) {
        perror("Error in iconv_open");
        return -1;
    }
    char* source = const_cast<char*>(in);
    size_t sourceLeft = (size_t)inlen;
    char* target = out;
    // Counts 16-bit units, so a character outside the basic plane uses up two of maxlen.
    size_t targetLeft = (size_t)maxlen * 2;
    size_t rc = iconv(cd, &source, &sourceLeft, &target, &targetLeft);
    // Saved at once, because iconv_close may change errno.
    int error = errno;
    iconv_close(cd);
    if (rc == (size_t)-1) {
        report(error == E2BIG ? "Error: password too long" : "Error: Invalid or incomplete multibyte sequence");
        return -1;
    }
    // iconv moves `target` past what it wrote, so the difference is a count of bytes, not of
    // characters.
    return (int)(target - out);
}
