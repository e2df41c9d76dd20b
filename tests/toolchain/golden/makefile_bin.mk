##############################################################################################
##Makefile for Project demo ,create by Lodestar IDE for VEXA GCC buildtools.
##############################################################################################

##Project Information.
PROJECT = demo
MCU = vx300
TARGET = firmware.elf
OUTPUT = .\out

##BuildTools Information.
CC = C:\Vexa\bin\mcore-elf-gcc.exe
AS = C:\Vexa\bin\mcore-elf-as.exe
LD = C:\Vexa\bin\mcore-elf-ld.exe
ENV = C:\Vexa\bin

## List C source files here.
SRC =  .\src\main.c .\src\board.cpp .\src\util.c

## List Assembler source files here.
ASRC =  .\src\start.S .\boot\vectors.S

## Objects explicitly added by the user.
LINKONLYOBJECTS =  .\lib\libdrv.a .\obj\crc.o

##Compile options for all C compilation units.
CFLAGS =  -mno-div -I"C:\Vexa\mcore-elf\include" -Os -mlittle-endian  -Wall -c -MD

##Assembly specific flags.
ASFLAGS =  -EL --noexecstack -adhlns=$(<:.S=.lst)

##Linker flags.
LDFLAGS =  -EL --defsym=__heap_start=0x800000 --defsym=__heap_end=0x807FFF  -Map=$(PROJECT).map --gc-sections "libx.a" "liby.a" -L "C:\Vexa\lib\gcc\mcore-elf\4.6.0" -L "C:\Vexa\mcore-elf\lib" -L "C:\Vexa\lib\gcc\mcore-elf\4.6.0\Z1" -L ".\lib" -lnosys -lext -lgcc

##production flags for HEX/BIN file.
FLASH_FLAGS =  -O binary -R .eeprom 
EEPROM_FLAGS =  -j .eeprom --set-section-flags=.eeprom="alloc,load" --change-section-lma .eeprom=0 --no-change-warnings -O binary 

## Objects that must be built in order to link.
OBJ = $(SRC:.c=.o) $(ASRC:.S=.o) 

##Build
all : $(TARGET) $(PROJECT).bin $(PROJECT).eep size

##Compiler
%.o : %.c
	$(CC) -c $(CFLAGS) $< -o $@ 

%.o : %.S
	$(AS) -c $(ASFLAGS) $< -o $@

%.o : %.s
	$(AS) -c $(ASFLAGS) $< -o $@

##link
$(TARGET): $(OBJ)
	$(LD) $(LDFLAGS) $(OBJ) $(LINKONLYOBJECTS) -o $(TARGET)

%.bin: $(TARGET)
	$(ENV)\mcore-elf-objcopy  $(FLASH_FLAGS)  $< $@

%.eep: $(TARGET)
	-$(ENV)\mcore-elf-objcopy  $(EEPROM_FLAGS)  $< $@ || exit 0 

size: ${TARGET}
	@echo
	@$(ENV)\mcore-elf-size -C ${TARGET}

##clean
.PHONY: clean
clean:
	-rm -rf $(OBJ) $(TARGET) dep/* $(PROJECT).hex $(PROJECT).bin $(PROJECT).eep $(PROJECT).map

## Other dependencies
-include $(shell mkdir dep 2>/dev/null) $(wildcard dep/*)
